/*
 * Generates the rider catalogue from two naming patterns instead of a table, and holds the name
 * pools for AI racers. Riders differ only in name, model and gender; price, class and power are
 * the same throughout. The catalogue is built on first use, and the current rider is a persisted
 * index into it.
 */
#include "game/data/ride_data.h"

#include "engine/platform/prefs.h"
#include "game/data/catalogue.h"

namespace kr {
namespace {

StoreCatalogue& Riders() {
    static StoreCatalogue catalogue([] {
        std::vector<StoreObject::Def> defs;
        // Appends one rider whose id is the list size before the append, so ids follow the order
        // of the calls. attr2 and the weapon fields keep their Def defaults.
        auto add = [&defs](std::string name, std::string prefab, int gender) {
            StoreObject::Def d;
            d.id = int(defs.size());
            d.objType = StoreObject::ObjectType::RIDER;
            d.name = std::move(name);
            d.prefabName = std::move(prefab);
            d.classType = StoreObject::ClassType::COMMON;
            d.attr1 = gender;
            d.unlockDiamond = 100;
            d.unlockAds = 5;
            // A single row means level 0 is already the top: IsPowerMax holds from the start and
            // UpgradeNow changes nothing.
            d.levels = {{100, 100}};
            defs.push_back(std::move(d));
        };
        // Females go first and take ids 0 to 4, males 5 to 14. Stored rider choices and
        // AIInfo::riderID depend on this order.
        for (int i = 1; i <= 5; ++i) add("Female" + std::to_string(i), "Rider0" + std::to_string(i), RideData::FEMALE);
        // The number is padded to two digits to match the resource names: 9 gives Enemy09, 10
        // gives Enemy10.
        for (int i = 1; i <= 10; ++i)
            add("Male" + std::to_string(i), (i < 10 ? "Enemy0" : "Enemy") + std::to_string(i), RideData::MALE);
        return defs;
    }());
    return catalogue;
}

}  // namespace

const std::vector<StoreObject*>& RideData::datas() { return Riders().items(); }
int RideData::RiderCount() { return Riders().count(); }
int RideData::CurrentRiderIndex() { return Prefs::Current().GetInt(KEY_RIDER_INDEX, 0); }
void RideData::SetCurrentRiderIndex(int index) { Prefs::Current().SetInt(KEY_RIDER_INDEX, index); }
StoreObject* RideData::CurrentRider() { return GetRider(CurrentRiderIndex()); }
StoreObject* RideData::GetRider(int index) { return Riders().Get(index, "RideData"); }

const std::vector<std::string>& RideData::femaleNames() {
    static const std::vector<std::string> names = {"Ada",   "Alice", "Alina", "Ann",  "Amy",  "Betty", "Diana", "Emily",
                                                   "Eva",   "Grace", "Joy",   "Judy", "Kelly", "Lisa", "May"};
    return names;
}

const std::vector<std::string>& RideData::maleNames() {
    static const std::vector<std::string> names = {"Andrew", "Anders", "Duncan", "Elmer",   "Bishop", "Alexis", "Aldo",
                                                   "Clinton", "Dirk",  "Clark",  "Holden",  "Carl",   "Bruce",  "John",
                                                   "Ken",    "Levi",   "Mark",   "Max",     "Nick",   "Owen"};
    return names;
}

}  // namespace kr
