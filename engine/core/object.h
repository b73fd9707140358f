#pragma once
// Object: the base of everything that lives in a scene (game objects and components).
// Every object has a slot in a process-wide table; a handle names the slot and its
// generation, so a handle to a destroyed object reads as null (see handle.h).
#include <cstdint>
#include <functional>
#include <string>

namespace kr {

struct ObjectId {
    uint32_t index = 0;  // 0 = none
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

struct ObjectIdHash {
    // Through 64 bits, so that a 32-bit size_t (the web build's) still sees both halves.
    size_t operator()(const ObjectId& id) const {
        return std::hash<uint64_t>{}((uint64_t(id.index) << 32) | id.generation);
    }
};

class Object;

// A place in the table of live objects (see object.cpp).
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class Object {
public:
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ObjectId id() const { return id_; }
    // A number unique to this object for the life of the process.
    uint64_t instanceId() const { return (uint64_t(id_.generation) << 32) | id_.index; }

    // True once Destroy was called; the object still answers until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Destroys a game object (with its children and components) or a single component at
    // the end of the frame, or after delaySeconds of game time. Null is ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once. Only for editor-like code and tests; game code uses Destroy.
    static void DestroyImmediate(Object* object);

    // The live object in a slot, or null when it has been destroyed. Inline: handles ask
    // thousands of times a frame.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slotCount_) return nullptr;
        const ObjectSlot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Counts the times objects were marked for destruction: code that scans its lists for
    // destroyRequested() can skip the scan while the count stays the same.
    static uint64_t DestroyMarks() { return destroyMarks_; }

protected:
    Object();
    // A copy is a new object with a new id and the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    std::string name_;
    ObjectId id_;
    bool destroyRequested_ = false;
    static inline uint64_t destroyMarks_ = 0;
    // The table's storage as of its last change, for Resolve; zero until the first object.
    friend struct SlotTable;
    static inline const ObjectSlot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
};

}  // namespace kr
