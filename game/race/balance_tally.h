#pragma once
// BalanceTally: what many races on one level came to, for the balance report. Each ended
// race adds one RaceOutcome; the tally keeps the user's standings, kills, how races were
// lost and how long they took, and prints them as one table.
//
//   BalanceTally t(6, LevelData::LEVELTYPE::NORMAL, 1800.0f);
//   for (...) t.Add(outcome);
//   std::fputs(t.Table().c_str(), stdout);
#include <array>
#include <string>

#include "game/data/level_data.h"

namespace kr {

// How one race ended.
struct RaceOutcome {
    enum class End { Finished, Blood, Truck, TimedOut };
    End end = End::Finished;
    int standing = 0;        // 0-based; meaningless for a timed-out race
    int kills = 0;
    float raceTime = 0.0f;   // game seconds from the start to the end
    float distance = 0.0f;   // how far along the road the user got
    int boxShots = 0;        // treasure-box shots opened (rocket boosts taken)
    int boxHits = 0;         // boxes that burst
    int bossBlood = 0;       // the boss's blood at the end (boss levels)
};

class BalanceTally {
public:
    static constexpr int PLACES = 9;

    BalanceTally(int levelIndex, LevelData::LEVELTYPE type, float length)
        : levelIndex_(levelIndex), type_(type), length_(length) {}

    void Add(const RaceOutcome& o);

    int levelIndex() const { return levelIndex_; }
    int races() const { return races_; }
    // Ended races (timed-out ones have no standing) by the user's place, 1st first.
    const std::array<int, PLACES>& standings() const { return standings_; }
    int finished() const { return finished_; }
    int lostToBlood() const { return blood_; }
    int lostToTrucks() const { return trucks_; }
    int timedOut() const { return timedOut_; }
    int killsMax() const { return killsMax_; }
    // Boss levels: the boss's blood left, over the races that did not down it.
    double bossBloodMean() const { return races_ > finished_ ? double(bossBloodSum_) / (races_ - finished_) : 0.0; }
    double killsMean() const { return races_ ? double(killsSum_) / races_ : 0.0; }
    // Over races that ended (not timed out); 0 when none did.
    double timeMean() const;
    float timeMin() const { return ended() ? timeMin_ : 0.0f; }
    float timeMax() const { return ended() ? timeMax_ : 0.0f; }
    int boxShots() const { return boxShots_; }
    int boxHits() const { return boxHits_; }
    // Boxes burst per shot; 0 when there was none.
    double boxHitRate() const { return boxShots_ ? double(boxHits_) / boxShots_ : 0.0; }

    // The report: a header line naming the level, then one line each for the standings
    // (on a boss level: the boss downed or not), kills, deaths and race time, and on a
    // normal level the treasure boxes.
    std::string Table() const;

private:
    int ended() const { return races_ - timedOut_; }

    int levelIndex_;
    LevelData::LEVELTYPE type_;
    float length_;
    int races_ = 0;
    std::array<int, PLACES> standings_{};
    int finished_ = 0, blood_ = 0, trucks_ = 0, timedOut_ = 0;
    long killsSum_ = 0;
    long bossBloodSum_ = 0;
    int killsMax_ = 0;
    double timeSum_ = 0.0;
    float timeMin_ = 0.0f, timeMax_ = 0.0f;
    int boxShots_ = 0, boxHits_ = 0;
};

}  // namespace kr
