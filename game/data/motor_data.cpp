/*
 * Turns a constant table of motorbikes into store objects and keeps the index of the chosen one in
 * the preferences. The first call that needs the catalogue converts each table row to a Def,
 * builds its upgrade rows and hands the list over; later calls share the result. Selection goes
 * through the stored index, while unlock and level progress is kept by each item under its name.
 */
#include "game/data/motor_data.h"

#include "engine/platform/prefs.h"
#include "game/data/catalogue.h"
#include "game/data/upgrade_table.h"

namespace kr {
namespace {

using CT = StoreObject::ClassType;
using CS = CostSchedule;

// Rows are filled by position, so the field order here must match the columns of the table below.
// Neighbouring int columns would swap without a compile error.
struct Row {
    const char* name;
    const char* prefab;
    CT cls;
    int attr1, attr2, unlockDiamond, unlockAds, start, step;
    CS schedule;
};

// attr2: seconds of the power type, granted as a boost when the race starts.
// clang-format off
const Row kMotors[] = {
    {"Donkey",    "Moto01", CT::COMMON,  0, 0, 30,   1,   100,  15, CS::S5a},
    {"Goat",      "Moto02", CT::COMMON,  0, 0, 150,  3,   150,  15, CS::S5},
    {"Reindeer",  "Moto03", CT::COMMON,  0, 0, 210,  4,   200,  15, CS::S5},
    {"Mustang",   "Moto04", CT::RARE,    1, 4, 600,  12,  300,  15, CS::S10},
    {"Antelope",  "Moto05", CT::RARE,    1, 4, 690,  14,  350,  15, CS::S10},
    {"Hare",      "Moto06", CT::RARE,    1, 4, 810,  16,  400,  15, CS::S10},
    {"Pronghorn", "Moto07", CT::RARE,    1, 4, 900,  18,  450,  15, CS::S10},
    {"Gnu",       "Moto08", CT::SPECIAL, 2, 6, 4500, 90,  600,  20, CS::S20},
    {"Greyhound", "Moto09", CT::EPIC,    2, 6, 2790, 56,  700,  15, CS::S15},
    {"Cheetah",   "Moto10", CT::EPIC,    2, 6, 3210, 64,  800,  15, CS::S15},
    {"Swift",     "Moto11", CT::EPIC,    2, 6, 3600, 72,  900,  15, CS::S15},
    {"Dragon",    "Moto12", CT::SPECIAL, 2, 6, 7500, 150, 1000, 20, CS::S20},
};
// clang-format on

StoreCatalogue& Motors() {
    // The lambda runs once, while the static is initialised, and its list goes straight into the
    // catalogue.
    static StoreCatalogue catalogue([] {
        std::vector<StoreObject::Def> defs;
        for (size_t i = 0; i < std::size(kMotors); ++i) {
            const Row& r = kMotors[i];
            StoreObject::Def d;
            // The id is the row position, and saved choices and AIInfo::motorID are such positions
            // too. Reordering or inserting rows would make them point at other motors; new rows
            // belong at the end.
            d.id = int(i);
            d.objType = StoreObject::ObjectType::MOTOR;
            d.name = r.name;
            d.prefabName = r.prefab;
            d.classType = r.cls;
            d.attr1 = r.attr1;
            d.attr2 = r.attr2;
            d.unlockDiamond = r.unlockDiamond;
            d.unlockAds = r.unlockAds;
            // Cheetah starts at 800 with step 15 on the 15-row S15 schedule, so its power runs
            // from 800 to 800 + 14 * 15 = 1010.
            d.levels = UpgradeTable(r.start, r.step, r.schedule);
            defs.push_back(std::move(d));
        }
        return defs;
    }());
    return catalogue;
}

}  // namespace

const std::vector<StoreObject*>& MotorData::datas() { return Motors().items(); }
int MotorData::MotorCount() { return Motors().count(); }
int MotorData::CurrentMotorIndex() { return Prefs::Current().GetInt(KEY_MOTOR_INDEX, 0); }
void MotorData::SetCurrentMotorIndex(int index) { Prefs::Current().SetInt(KEY_MOTOR_INDEX, index); }
StoreObject* MotorData::CurrentMotor() { return GetMotor(CurrentMotorIndex()); }
StoreObject* MotorData::GetMotor(int index) { return Motors().Get(index, "MotorData"); }
int MotorData::FirstShowIndex() { return Motors().FirstShowIndex(); }

}  // namespace kr
