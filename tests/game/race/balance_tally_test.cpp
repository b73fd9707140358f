// The balance report's tally of many races on one level, its table, and the run's checks
// of its options and its race-time limit on the real race scene.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/race/balance_run.h"
#include "game/race/balance_tally.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

using End = RaceOutcome::End;

TEST(BalanceTally, CountsStandingsKillsDeathsAndTimes) {
    BalanceTally t(6, LevelData::LEVELTYPE::NORMAL, 1800.0f);
    // Each row is the end, the standing counted from 0, the kills and the time. Kills are averaged
    // over all six races, 11 / 6, but times over the five that ended, 202 / 5. The timed-out race
    // carries standing 0, which would make a second 1st place if it were counted. Lost races do
    // count, so the shortest time is the 20 s of the race lost to blood.
    const RaceOutcome races[] = {
        {End::Finished, 0, 3, 50.0f}, {End::Finished, 2, 1, 52.0f}, {End::Blood, 8, 0, 20.0f},
        {End::Truck, 5, 2, 31.0f},    {End::Finished, 2, 4, 49.0f}, {End::TimedOut, 0, 1, 300.0f},
    };
    for (const RaceOutcome& o : races) t.Add(o);
    EXPECT_EQ(t.races(), 6);
    EXPECT_EQ(t.finished(), 3);
    EXPECT_EQ(t.lostToBlood(), 1);
    EXPECT_EQ(t.lostToTrucks(), 1);
    EXPECT_EQ(t.timedOut(), 1);
    // A timed-out race has no standing and no end time.
    const std::array<int, 9> places{1, 0, 2, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(t.standings(), places);
    EXPECT_DOUBLE_EQ(t.killsMean(), 11.0 / 6.0);
    EXPECT_EQ(t.killsMax(), 4);
    EXPECT_DOUBLE_EQ(t.timeMean(), (50.0 + 52.0 + 20.0 + 31.0 + 49.0) / 5.0);
    EXPECT_FLOAT_EQ(t.timeMin(), 20.0f);
    EXPECT_FLOAT_EQ(t.timeMax(), 52.0f);
}

TEST(BalanceTally, TableShowsEveryFigure) {
    BalanceTally t(13, LevelData::LEVELTYPE::NORMAL, 2000.0f);
    // Standing 3 lands in the 4th column. The times average 50.625 and print as 50.6; 61.25 lies
    // exactly between two tenths and is expected as 61.2.
    t.Add({End::Finished, 0, 2, 61.25f});
    t.Add({End::Blood, 3, 1, 40.0f});
    const std::string table = t.Table();
    // Lines are matched whole, with their spacing and line end, so a change to a column's width
    // has to be made here too.
    for (const char* line : {"level 13 (NORMAL, 2000 units): 2 races\n",
                             "  standing     1st   2nd   3rd   4th   5th   6th   7th   8th   9th\n",
                             "  races          1     0     0     1     0     0     0     0     0\n",
                             "  kills      mean 1.50  max 2\n",
                             "  deaths     blood 1  trucks 0  (finished 1, timed out 0)\n",
                             "  race time  mean 50.6 s  min 40.0 s  max 61.2 s\n"}) {
        EXPECT_NE(table.find(line), std::string::npos) << "missing: " << line << "in:\n" << table;
    }
}

// On a boss level a finished race means the boss was downed. The last field is the blood the boss
// had left, averaged over the races that failed to down it: (3000 + 2000) / 2 = 2500, with the
// finished race left out.
TEST(BalanceTally, ABossLevelsTableCountsTheBossDownedInsteadOfStandings) {
    BalanceTally t(9, LevelData::LEVELTYPE::BOSS, 200000.0f);
    t.Add({End::Finished, 0, 0, 30.0f, 900.0f, 0, 0, 0});
    t.Add({End::Blood, 0, 0, 20.0f, 700.0f, 0, 0, 3000});
    t.Add({End::Truck, 0, 0, 10.0f, 350.0f, 0, 0, 2000});
    const std::string table = t.Table();
    for (const char* line : {"level 9 (BOSS, 200000 units): 3 races\n",
                             "  boss       downed 1  not downed 2  (blood left mean 2500)\n",
                             "  deaths     blood 1  trucks 1  (finished 1, timed out 0)\n",
                             "  race time  mean 20.0 s  min 10.0 s  max 30.0 s\n"}) {
        EXPECT_NE(table.find(line), std::string::npos) << "missing: " << line << "in:\n" << table;
    }
    EXPECT_EQ(table.find("standing"), std::string::npos) << table;
}

// Means over no races must come out as 0 and not as a division by zero. A timed-out race adds to
// the race count but leaves nothing to average, so its 300 s must not show up as a time.
TEST(BalanceTally, EmptyAndAllTimedOutHaveNoTimes) {
    BalanceTally t(0, LevelData::LEVELTYPE::NORMAL, 1200.0f);
    EXPECT_EQ(t.killsMean(), 0.0);
    EXPECT_EQ(t.timeMean(), 0.0);
    t.Add({End::TimedOut, 0, 0, 300.0f});
    EXPECT_EQ(t.timeMean(), 0.0);
    EXPECT_EQ(t.timeMin(), 0.0f);
    EXPECT_EQ(t.timeMax(), 0.0f);
    int placed = 0;
    for (int n : t.standings()) placed += n;
    EXPECT_EQ(placed, 0);
}

// Puts the tests that drive BalanceRun on the race fixture, while the plain tally tests need no
// engine at all.
class BalanceRunTest : public RaceTest {};

TEST(BalanceTally, TreasureBoxHitRateShowsOnNormalLevelsOnly) {
    BalanceTally normal(6, LevelData::LEVELTYPE::NORMAL, 1800.0f);
    RaceOutcome a{End::Finished, 0, 0, 50.0f};
    a.boxShots = 2;
    a.boxHits = 1;
    RaceOutcome b{End::TimedOut, 0, 0, 300.0f};  // a box shot before timing out still counts
    b.boxShots = 2;
    b.boxHits = 2;
    normal.Add(a);
    normal.Add(b);
    // Shots and hits are summed before dividing: (1 + 2) / (2 + 2) = 0.75. Averaging the rates of
    // the single races, 0.5 and 1, would also give 0.75, so this case does not tell the two apart.
    EXPECT_EQ(normal.boxShots(), 4);
    EXPECT_EQ(normal.boxHits(), 3);
    EXPECT_DOUBLE_EQ(normal.boxHitRate(), 0.75);
    EXPECT_NE(normal.Table().find("  treasure   3 of 4 boxes hit (75 %)\n"), std::string::npos) << normal.Table();

    BalanceTally diamond(2, LevelData::LEVELTYPE::DIAMOND, 1600.0f);
    // The same race, with its two box shots, must leave no treasure line on a diamond level.
    diamond.Add(a);
    EXPECT_EQ(diamond.Table().find("treasure"), std::string::npos);
    EXPECT_EQ(BalanceTally(0, LevelData::LEVELTYPE::NORMAL, 1200.0f).boxHitRate(), 0.0);
}

TEST_F(BalanceRunTest, RefusesOptionsNoRunCanUse) {
    struct Case {
        const char* what;
        BalanceRun::Options options;
        const char* message;
    };
    // Starts from options with one level and one race and changes a single thing, so each refusal
    // can be pinned on that change.
    auto with = [](auto change) {
        BalanceRun::Options o;
        o.levels = {0};
        o.races = 1;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"no levels", with([](auto& o) { o.levels.clear(); }), "no levels"},
        {"a negative level", with([](auto& o) { o.levels = {0, -2}; }), "level index -2"},
        {"no races", with([](auto& o) { o.races = 0; }), "at least 1"},
        {"a weapon past the catalogue", with([](auto& o) { o.weapon = 20; }), "no weapon 20"},
        {"no frame time", with([](auto& o) { o.frameTime = 0.0f; }), "must be positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Filled beforehand so that the check below shows a refused run also clears what the
        // caller left in the vector.
        std::vector<BalanceTally> tallies{BalanceTally(9, LevelData::LEVELTYPE::BOSS, 1.0f)};
        EXPECT_FALSE(BalanceRun::Run(c.options, tallies));
        EXPECT_TRUE(tallies.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
}

TEST_F(BalanceRunTest, ARaceOverTheTimeLimitCountsAsTimedOut) {
    BalanceRun::Options o;
    o.levels = {0};
    o.races = 2;
    // Far too short to finish the level, so both races are bound to hit the limit.
    o.maxRaceSeconds = 2.0f;
    std::vector<BalanceTally> tallies;
    std::vector<int> heard;
    // The callback runs once for each race, with race numbers from 0, and has made its last call
    // by the time Run returns, so heard can be compared straight after.
    ASSERT_TRUE(BalanceRun::Run(o, tallies, [&](int level, int race, const RaceOutcome& r) {
        EXPECT_EQ(level, 0);
        EXPECT_EQ(r.end, End::TimedOut);
        // It raced for the time allowed, less the frames the start takes.
        EXPECT_GT(r.raceTime, 1.5f);
        EXPECT_LE(r.raceTime, 2.0f);
        heard.push_back(race);
    }));
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    ASSERT_EQ(tallies.size(), 1u);
    EXPECT_EQ(tallies[0].races(), 2);
    EXPECT_EQ(tallies[0].timedOut(), 2);
}

// Every race gets a fresh world: a race run after another is the race run alone.
TEST_F(BalanceRunTest, ARaceIsTheSameAfterAnotherAsAlone) {
    BalanceRun::Options o;
    o.maxRaceSeconds = 6.0f;
    // Race 5 is run only to leave a used world behind for race 6; its own result is not looked at.
    ASSERT_TRUE(BalanceRun::RunRace(0, 5, o));
    const std::optional<RaceOutcome> after = BalanceRun::RunRace(0, 6, o);
    // Restarting the engine makes the second run of race 6 the first race of its engine. It is
    // left running for the fixture to take down.
    Engine::Shutdown();
    Engine::Init({});
    const std::optional<RaceOutcome> alone = BalanceRun::RunRace(0, 6, o);
    ASSERT_TRUE(after && alone);
    EXPECT_GT(after->distance, 100.0f);  // it rode
    EXPECT_EQ(after->end, alone->end);
    EXPECT_EQ(after->kills, alone->kills);
    // Distance and time are compared exactly, with no tolerance, because the same race has to
    // repeat step for step; the smallest leftover from race 5 would show here.
    EXPECT_EQ(after->distance, alone->distance);
    EXPECT_EQ(after->raceTime, alone->raceTime);
}

}  // namespace
}  // namespace kr
