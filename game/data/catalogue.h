#pragma once
// The storage behind each item catalogue: its items, built once, with item 0 marked owned
// once for every preference store the process opens (a fresh store is a fresh start).
#include <cstdint>
#include <deque>
#include <vector>

#include "game/data/store_object.h"

namespace kr {

class StoreCatalogue {
public:
    explicit StoreCatalogue(std::vector<StoreObject::Def> defs);
    StoreCatalogue(const StoreCatalogue&) = delete;
    StoreCatalogue& operator=(const StoreCatalogue&) = delete;

    // The items in catalogue order (index = id), first item owned.
    const std::vector<StoreObject*>& items();
    int count() const { return int(pointers_.size()); }
    // items()[index]; an index outside the catalogue is an error line and item 0.
    StoreObject* Get(int index, const char* catalogueName);
    // The first locked item in catalogue order; 0 when all are unlocked.
    int FirstShowIndex();

private:
    void EnsureFirstOwned();

    std::deque<StoreObject> items_;
    std::vector<StoreObject*> pointers_;
    uint64_t ownedForGeneration_ = UINT64_MAX;
};

}  // namespace kr
