/*
 * Owns the items of a catalogue and hands out pointers to them, checking first that item 0 is
 * owned in the current preference store. The check costs one comparison until the store generation
 * changes.
 */
#include "game/data/catalogue.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace kr {

StoreCatalogue::StoreCatalogue(std::vector<StoreObject::Def> defs) {
    for (StoreObject::Def& def : defs) {
        // A deque leaves its elements in place when it grows at the end, so the pointers taken
        // here stay valid.
        items_.emplace_back(std::move(def));
        pointers_.push_back(&items_.back());
    }
    EnsureFirstOwned();
}

void StoreCatalogue::EnsureFirstOwned() {
    if (pointers_.empty()) return;
    const uint64_t generation = Prefs::Generation();
    if (generation == ownedForGeneration_) return;
    // Noted before the unlock, so a nested call at the same generation returns at once.
    ownedForGeneration_ = generation;
    pointers_[0]->UnlockNow();
    // Opening a fallback store inside UnlockNow counts as a new store; that one is now done.
    ownedForGeneration_ = Prefs::Generation();
}

const std::vector<StoreObject*>& StoreCatalogue::items() {
    EnsureFirstOwned();
    return pointers_;
}

StoreObject* StoreCatalogue::Get(int index, const char* catalogueName) {
    EnsureFirstOwned();
    if (index >= 0 && index < count()) return pointers_[size_t(index)];
    Log::Error("{}: index {} is outside the catalogue of {} items; using item 0", catalogueName, index, count());
    // Null only for an empty catalogue.
    return pointers_.empty() ? nullptr : pointers_[0];
}

int StoreCatalogue::FirstShowIndex() {
    EnsureFirstOwned();
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i]->IsLocked()) return int(i);
    return 0;
}

}  // namespace kr
