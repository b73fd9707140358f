// The challenge run as the store keeps it: the price of a run, the prize of the steps won,
// and each move stored whole or not at all when the game is killed in the middle of it.
#include "game/data/challenge_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "tests/engine/platform/sqlite_fault_vfs.h"

namespace kr {
namespace {

// A snapshot of the five stored values a move may touch. Moves are judged on the whole snapshot,
// so a value that should have stayed put is checked along with those that change.
struct Kept {
    int state, index, chances, powers, diamonds;
    bool operator==(const Kept&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Kept& r) {
    return os << "{state " << r.state << ", index " << r.index << ", chances " << r.chances << ", powers " << r.powers
              << ", diamonds " << r.diamonds << "}";
}
Kept Stored() {
    return {LevelData::ChallengeState(), LevelData::ChallengeIndex(), LevelData::ChallengeChance(),
            GameSettings::CountPower(), GameSettings::CountDiamond()};
}
void Store(const Kept& r) {
    LevelData::SetChallengeState(r.state);
    LevelData::SetChallengeIndex(r.index);
    LevelData::SetChallengeChance(r.chances);
    GameSettings::SetCountPower(r.powers);
    GameSettings::SetCountDiamond(r.diamonds);
}

TEST(ChallengeRun, ThePrizeIsTheSumOfTheStepsWon) {
    // The prize stops growing at 8 steps: the eighth still adds 300 (875 to 1175), the ninth adds
    // nothing.
    struct Case {
        int stepsWon, diamonds;
    } cases[] = {{0, 0}, {1, 50}, {3, 225}, {7, 875}, {8, 1175}, {9, 1175}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsWon);
        EXPECT_EQ(ChallengeRun::RewardFor(c.stepsWon), c.diamonds);
    }
}

TEST(ChallengeRun, EnteringCostsThreePowersAndGivesThreeRevives) {
    // Entering needs at least 3 powers: 7 leaves 4, while 2 is refused and every stored value
    // stays as it was. Neither outcome touches the 10 diamonds.
    struct Case {
        int powers;
        bool enters;
        Kept after;
    } cases[] = {
        {3, true, {LevelData::CHALLENGE_GOING, 0, 3, 0, 10}},
        {7, true, {LevelData::CHALLENGE_GOING, 0, 3, 4, 10}},
        {2, false, {LevelData::CHALLENGE_IDLE, 0, 0, 2, 10}},
        {0, false, {LevelData::CHALLENGE_IDLE, 0, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powers);
        TempDataDir data;
        Store({LevelData::CHALLENGE_IDLE, 0, 0, c.powers, 10});
        EXPECT_EQ(ChallengeRun::Enter(), c.enters);
        EXPECT_EQ(Stored(), c.after);
    }
}

TEST(ChallengeRun, CollectingPaysTheStepsWonAndEndsTheRun) {
    struct Case {
        int index, paid;
    } cases[] = {{3, 225}, {8, 1175}, {1, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TempDataDir data;
        // A dead run with steps won is what Collect() pays for. With index 3 the 40 diamonds
        // become 40 + 225 = 265; the single power is not touched.
        Store({LevelData::CHALLENGE_DEAD, c.index, 0, 1, 40});
        EXPECT_TRUE(ChallengeRun::RewardWaiting());
        EXPECT_EQ(ChallengeRun::Collect(), c.paid);
        EXPECT_EQ(Stored(), (Kept{LevelData::CHALLENGE_IDLE, 0, 0, 1, 40 + c.paid}));
        EXPECT_FALSE(ChallengeRun::RewardWaiting());
    }
}

TEST(ChallengeRun, WinningTheLastStepLeavesAllNineWonAndTheWholePrizeWaiting) {
    TempDataDir data;
    Store({LevelData::CHALLENGE_GOING, 8, 2, 0, 0});
    // Index 8 is the last step, so completing it ends the run: the state turns to dead and the
    // index to 9, with the 2 chances kept. Collect() then sets the index back to 0.
    ASSERT_TRUE(ChallengeRun::Complete());
    EXPECT_EQ(Stored(), (Kept{LevelData::CHALLENGE_DEAD, 9, 2, 0, 0}));
    EXPECT_EQ(ChallengeRun::Collect(), 1175);
    EXPECT_EQ(LevelData::ChallengeIndex(), 0);
}

// The game killed after any number of writes to the store's commit log, in the middle of a
// move: started again, it finds the move made whole or not at all.
struct KillCase {
    const char* move;
    Kept before, after;
    std::function<bool()> make;
};

class ChallengeRunKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(ChallengeRunKilled, LeavesTheMoveWholeOrNotMade) {
    const KillCase& c = GetParam();
    bool sawBefore = false, sawAfter = false;
    // Each pass lets a different number of log writes through, from 0 to 9. The range must give
    // kills both before the move is committed and after it, which the two flags check at the end.
    for (int writes = 0; writes < 10; ++writes) {
        SCOPED_TRACE(writes);
        TempDataDir data;
        Store(c.before);
        // SQLite ties a connection to its VFS when it opens, so the store is closed here and
        // opened again under the fault. The starting values are already written by then and cannot
        // be hit by it.
        data.ClosePrefs();
        {
            SqliteFaultVfs kill({SqliteFaultVfs::Call::Write, SqliteFaultVfs::File::Wal, SQLITE_IOERR_WRITE, 0,
                                 INT64_MAX, writes});
            LogCapture quiet;
            Prefs::SetCurrent(Prefs::Open(data.prefsFile()));
            ASSERT_TRUE(Prefs::HasCurrent());
            // The result is ignored, since a killed move may report either; only what the reopened
            // store holds counts.
            c.make();
            data.ClosePrefs();
        }
        data.ReopenPrefs();
        const Kept seen = Stored();
        // A half-made move matches neither side: entering with the powers already at 0 but the
        // state still idle would fail here.
        EXPECT_TRUE(seen == c.before || seen == c.after) << seen;
        sawBefore |= seen == c.before;
        sawAfter |= seen == c.after;
    }
    EXPECT_TRUE(sawBefore && sawAfter) << "the kills did not fall on both sides of the move";
}

// Collecting 3 steps turns 5 diamonds into 5 + 225 = 230. The last argument turns the move into
// the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, ChallengeRunKilled,
    ::testing::Values(KillCase{"enter", {LevelData::CHALLENGE_IDLE, 0, 0, 3, 5}, {LevelData::CHALLENGE_GOING, 0, 3, 0, 5},
                               [] { return ChallengeRun::Enter(); }},
                      KillCase{"collect", {LevelData::CHALLENGE_DEAD, 3, 0, 2, 5}, {LevelData::CHALLENGE_IDLE, 0, 0, 2, 230},
                               [] { return ChallengeRun::Collect() >= 0; }},
                      KillCase{"complete", {LevelData::CHALLENGE_GOING, 8, 1, 0, 5},
                               {LevelData::CHALLENGE_DEAD, 9, 1, 0, 5}, [] { return ChallengeRun::Complete(); }}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.move); });

}  // namespace
}  // namespace kr
