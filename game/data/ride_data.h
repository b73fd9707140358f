#pragma once
// RideData: the catalogue of the 15 riders, the user's current rider ("KEY_RIDER_INDEX")
// and the names handed to AI racers by their rider's gender.
#include <string>
#include <vector>

#include "game/data/store_object.h"

namespace kr {

class RideData {
public:
    static constexpr int MALE = 0;
    static constexpr int FEMALE = 1;
    static constexpr int POWER_MAX = 1000;
    static constexpr const char* KEY_RIDER_INDEX = "KEY_RIDER_INDEX";

    static const std::vector<StoreObject*>& datas();
    static int RiderCount();
    static int CurrentRiderIndex();
    static void SetCurrentRiderIndex(int index);
    static StoreObject* CurrentRider();
    static StoreObject* GetRider(int index);

    static const std::vector<std::string>& femaleNames();  // 15 names
    static const std::vector<std::string>& maleNames();    // 20 names
};

}  // namespace kr
