#pragma once
// FieldVisitor: how a component lists its serialised fields, once, for every purpose
// (reading prefab JSON, remapping references when a prefab is cloned).
//
//   void VisitFields(FieldVisitor& f) override {
//       f.Field("speed", speed);
//       f.Field("target", target);     // Handle<Transform>: {"ref": "Body/Aim"} in JSON
//       f.Field("kind", kind);         // enums travel as ints
//   }
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {

class GameObject;

// Turns the game object a reference path points at into the referenced object
// (the object itself, its transform, or its component of the wanted type).
using RefResolver = Object* (*)(GameObject* target);

template <typename T>
Object* ResolveRefAs(GameObject* target);  // defined in game_object.h

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Vec4& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    // Rotations are written as Euler degrees in files.
    virtual void Field(const char* name, Quat& v) = 0;
    virtual void Field(const char* name, std::vector<int>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec3>& v) = 0;
    // A reference to another object of the same prefab or scene.
    virtual void RefField(const char* name, ObjectId& id, RefResolver resolve) = 0;
    // A list of such references.
    virtual void RefListField(const char* name, std::vector<ObjectId>& ids, RefResolver resolve) = 0;

    template <typename E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }

    template <typename T>
    void Field(const char* name, Handle<T>& h) {
        RefField(name, h.mutableId(), &ResolveRefAs<T>);
    }

    template <typename T>
    void Field(const char* name, std::vector<Handle<T>>& list) {
        std::vector<ObjectId> ids;
        ids.reserve(list.size());
        for (auto& h : list) ids.push_back(h.id());
        RefListField(name, ids, &ResolveRefAs<T>);
        list.clear();
        for (auto& id : ids) {
            Handle<T> h;
            h.mutableId() = id;
            list.push_back(h);
        }
    }
};

}  // namespace kr
