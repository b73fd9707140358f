#pragma once
// Upgrade tables of the store items: row k holds (start + k * step, cost of schedule row k).
#include <vector>

#include "game/data/store_object.h"

namespace kr {

enum class CostSchedule { S5a, S5, S10, S15, S20 };

// The coin costs of a schedule; its length is the table's row count.
const std::vector<int>& ScheduleCosts(CostSchedule schedule);
std::vector<StoreObject::UpgradeRow> UpgradeTable(int start, int step, CostSchedule schedule);

}  // namespace kr
