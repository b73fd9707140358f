/*
 * Pairs a linear power curve with a fixed list of coin costs to make an item's upgrade table. The
 * schedule alone decides the number of levels.
 */
#include "game/data/upgrade_table.h"

namespace kr {

// The references point at static lists, so they stay valid for the whole run.
const std::vector<int>& ScheduleCosts(CostSchedule schedule) {
    static const std::vector<int> s5a = {10, 11, 13, 16, 20};
    static const std::vector<int> s5 = {50, 55, 65, 80, 100};
    static const std::vector<int> s10 = {100, 110, 130, 160, 200, 250, 310, 380, 460, 550};
    static const std::vector<int> s15 = {200, 220, 260, 320, 400, 500, 620, 760, 920, 1100, 1300, 1520, 1760, 2020,
                                         2300};
    static const std::vector<int> s20 = {500,  550,  650,  800,  1000, 1250, 1550, 1900, 2300, 2750,
                                         3250, 3800, 4400, 5050, 5750, 6500, 7300, 8150, 9050, 10000};
    switch (schedule) {
        case CostSchedule::S5a: return s5a;
        case CostSchedule::S5: return s5;
        case CostSchedule::S10: return s10;
        case CostSchedule::S15: return s15;
        case CostSchedule::S20: return s20;
    }
    return s5;
}

// A start of 60 and step of 10 on S5 give (60, 50), (70, 55), (80, 65), (90, 80) and (100, 100).
std::vector<StoreObject::UpgradeRow> UpgradeTable(int start, int step, CostSchedule schedule) {
    const std::vector<int>& costs = ScheduleCosts(schedule);
    std::vector<StoreObject::UpgradeRow> rows;
    rows.reserve(costs.size());
    for (size_t k = 0; k < costs.size(); ++k) rows.push_back({start + int(k) * step, costs[k]});
    return rows;
}

}  // namespace kr
