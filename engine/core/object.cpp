/*
 * Gives each object a numbered slot on construction and takes it back on destruction, while
 * Destroy and DestroyImmediate pass the request to World. Freed slots are reused, and the
 * generation tells the new occupant from the old.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/world.h"

namespace kr {

// Every object's slot; Object keeps a view of the storage for its inline Resolve.
struct SlotTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;

    ObjectId Allocate(Object* o) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
            // push_back may have moved the storage. Reusing a free slot cannot, so only this
            // branch refreshes the view.
            Object::slots_ = slots.data();
            Object::slotCount_ = static_cast<uint32_t>(slots.size());
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Release(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        ObjectSlot& s = slots[id.index];
        if (s.generation != id.generation) return;
        s.object = nullptr;
        // Makes old ids stale: once slot 5 goes from generation 1 to 2, Resolve({5, 1}) gives null
        // even after the slot is reused.
        s.generation++;
        free.push_back(id.index);
    }
};

namespace {

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Allocate(this)) {}

// destroyRequested_ is not copied, so a copy of an object marked for destruction starts unmarked.
Object::Object(const Object& other) : name_(other.name_), id_(Table().Allocate(this)) {}

Object::~Object() { Table().Release(id_); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::Get().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Get().DestroyNow(object);
}

}  // namespace kr
