/*
 * Builds and runs small physics scenes for the tests. Each test gets an engine started before it
 * and shut down after it, with the physics settings reset both times. Scenes are put together from
 * boxes and bodies, then advanced by a number of frames of fixed length. Every box made here
 * carries a trigger log, so a test can run frames first and afterwards ask which colliders entered
 * it.
 */
#pragma once
// A fresh engine per test with default physics settings, and small helpers to build scenes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace kr::test {

// Counts trigger entries by the other collider's object name.
class TriggerLog final : public Component {
    KR_COMPONENT(TriggerLog)
    std::map<std::string, int> enters;
    // Runs after the count has gone up, so a callback that reads the log already sees the current
    // entry.
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override {
        enters[other->gameObject()->name()]++;
        if (onEnter) onEnter(other);
    }
    int total() const {
        int n = 0;
        for (const auto& [k, v] : enters) n += v;
        return n;
    }
    int count(const std::string& name) const {
        // A plain lookup rather than operator[], so asking about a name that never entered adds no
        // empty entry.
        auto it = enters.find(name);
        return it == enters.end() ? 0 : it->second;
    }
};

// Moves its object along a velocity through the transform, once per frame.
class Mover final : public Component {
    KR_COMPONENT(Mover)
    Vec3 velocity{0, 0, 0};
    std::function<void()> afterMove;
    void Update() override {
        // Writes the transform and not a body's velocity, so a kinematic body on this object has
        // to work out its speed from the movement.
        transform()->setPosition(transform()->position() + velocity * Time::deltaTime());
        if (afterMove) afterMove();
    }
};

inline GameObject* MakeBox(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false,
                           int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition(pos);
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    g->AddComponent<TriggerLog>();
    return g;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Physics::ResetSettings();
    }
    void TearDown() override {
        Engine::Shutdown();
        // Settings such as gravity are shared by the whole process, so a test's changes are undone
        // here too, for tests that do not use this fixture.
        Physics::ResetSettings();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::Frame(dt);
    }
    static GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false,
                           int layer = 0) {
        return MakeBox(name, pos, size, trigger, layer);
    }
    // Gravity is on unless the caller turns it off, even for a kinematic body, so it starts to
    // fall as soon as it is switched to dynamic.
    static Rigidbody* Body(GameObject* g, bool kinematic, bool gravity = true) {
        auto* b = g->AddComponent<Rigidbody>();
        b->setIsKinematic(kinematic);
        b->setUseGravity(gravity);
        return b;
    }
    static TriggerLog* Log(GameObject* g) { return g->GetComponent<TriggerLog>(); }
};

}  // namespace kr::test
