#pragma once
// Handle<T>: a reference to a game object or component that reads as null once the target
// is destroyed. Keep handles, not pointers, across frames.
//
//   Handle<Transform> target = other->transform();
//   if (target) target->position();
#include <type_traits>

#include "engine/core/object.h"

namespace kr {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs an Object type");
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    // For the engine's field visitors, which remap references when cloning.
    ObjectId& mutableId() { return id_; }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace kr
