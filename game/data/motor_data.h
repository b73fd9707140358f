#pragma once
// MotorData: the catalogue of the 12 motorbikes and the user's current choice
// ("KEY_MOTOR_INDEX").
#include <vector>

#include "game/data/store_object.h"

namespace kr {

class MotorData {
public:
    static constexpr int POWERTYPE_NON = 0;
    static constexpr int POWERTYPE_ACC = 1;
    static constexpr int POWERTYPE_INVINCIBLE = 2;
    static constexpr int POWER_MAX = 1285;
    static constexpr const char* KEY_MOTOR_INDEX = "KEY_MOTOR_INDEX";

    static const std::vector<StoreObject*>& datas();
    static int MotorCount();
    static int CurrentMotorIndex();
    static void SetCurrentMotorIndex(int index);
    static StoreObject* CurrentMotor();
    static StoreObject* GetMotor(int index);
    static int FirstShowIndex();
};

}  // namespace kr
