/*
 * Folds race outcomes into counts, sums and extremes, and prints them as text. Kills and boxes
 * count from every race, places and times only from races that ended. Means are worked out from
 * the sums when asked for.
 */
#include "game/race/balance_tally.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/race/level_result.h"

namespace kr {

void BalanceTally::Add(const RaceOutcome& o) {
    // Taken before the counters change. The first ended race sets both extremes; otherwise a first
    // time of 80 s would leave the minimum at its initial 0.
    const bool first = ended() == 0;
    ++races_;
    killsSum_ += o.kills;
    killsMax_ = std::max(killsMax_, o.kills);
    boxShots_ += o.boxShots;
    boxHits_ += o.boxHits;
    // Matches the divisor in bossBloodMean, races less finished, so timed-out races are included.
    if (o.end != RaceOutcome::End::Finished) bossBloodSum_ += o.bossBlood;
    switch (o.end) {
        case RaceOutcome::End::Finished: ++finished_; break;
        case RaceOutcome::End::Blood: ++blood_; break;
        case RaceOutcome::End::Truck: ++trucks_; break;
        // Returns early to keep the race out of standings and times. Both races_ and timedOut_
        // have grown, so ended() is unchanged.
        case RaceOutcome::End::TimedOut: ++timedOut_; return;
    }
    // A standing outside the table goes to the nearest place: 12 is counted as index 8, the 9th.
    ++standings_[std::clamp(o.standing, 0, PLACES - 1)];
    timeSum_ += o.raceTime;
    timeMin_ = first ? o.raceTime : std::min(timeMin_, o.raceTime);
    timeMax_ = first ? o.raceTime : std::max(timeMax_, o.raceTime);
}

double BalanceTally::timeMean() const { return ended() ? timeSum_ / ended() : 0.0; }

std::string BalanceTally::Table() const {
    static constexpr const char* kPlaces[PLACES] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    std::string out = fmt::format("level {} ({}, {:.0f} units): {} races\n", levelIndex_, LevelTypeName(type_),
                                  length_, races_);
    if (type_ == LevelData::LEVELTYPE::BOSS) {
        // No standings on a boss road: the race is won by downing the boss.
        out += fmt::format("  boss       downed {}  not downed {}  (blood left mean {:.0f})\n", finished_,
                           races_ - finished_, bossBloodMean());
    } else {
        out += "  standing  ";
        for (const char* p : kPlaces) out += fmt::format(" {:>5}", p);
        out += "\n  races     ";
        for (int n : standings_) out += fmt::format(" {:>5}", n);
        out += "\n";
    }
    out += fmt::format("  kills      mean {:.2f}  max {}\n", killsMean(), killsMax_);
    out += fmt::format("  deaths     blood {}  trucks {}  (finished {}, timed out {})\n", blood_, trucks_, finished_,
                       timedOut_);
    out += fmt::format("  race time  mean {:.1f} s  min {:.1f} s  max {:.1f} s\n", timeMean(), timeMin(), timeMax());
    if (type_ == LevelData::LEVELTYPE::NORMAL)
        out += fmt::format("  treasure   {} of {} boxes hit ({:.0f} %)\n", boxHits_, boxShots_, 100.0 * boxHitRate());
    return out;
}

}  // namespace kr
