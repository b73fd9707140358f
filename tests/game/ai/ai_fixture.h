/*
 * Tests drive the AI through the AIRace interface, which here answers from public fields they fill
 * in and change directly. SetUp starts the engine, so racers can be made only after it; MakeUser
 * and MakeAI then create them and enter them in the race. Script replaces the random source until
 * the next Script call or TearDown, and Draws tells how much of the list was used.
 */
#pragma once
// Shared set-up for the AI tests: bare racers (no models, no road objects) on a fresh
// engine, a hand-built race around them, and helpers that script the random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/random_source.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/ai/runner_ai_states.h"
#include "game/data/store_object.h"
#include "game/race/runner_player.h"

namespace kr {

// A race built by hand: sections and their barriers are plain records.
class TestRace final : public AIRace {
public:
    struct Chunk {
        float z = 0.0f;
        std::vector<AIBarrier> barriers;
    };

    Runner_Player* User() const override { return user.get(); }
    std::vector<Handle<Runner_Player>>* AIPlayers() const override { return &ais; }
    int ChunkCount() const override { return int(chunks.size()); }
    bool ChunkStartZ(int index, float& z) const override {
        if (index < 0 || index >= int(chunks.size())) return false;
        z = chunks[size_t(index)].z;
        return true;
    }
    // An index outside the list counts as a section with no barriers, so the single range check in
    // Barrier also rejects a bad section.
    int BarrierCount(int chunk) const override {
        return (chunk < 0 || chunk >= int(chunks.size())) ? 0 : int(chunks[size_t(chunk)].barriers.size());
    }
    bool Barrier(int chunk, int i, AIBarrier& out) const override {
        if (i < 0 || i >= BarrierCount(chunk)) return false;
        out = chunks[size_t(chunk)].barriers[size_t(i)];
        return true;
    }
    float DeltaTime() const override { return dt; }
    float SmoothDeltaTime() const override { return sdt; }

    Handle<Runner_Player> user;
    // Mutable because the const AIPlayers() hands out a writable pointer; the dispatcher sorts
    // this very array.
    mutable std::vector<Handle<Runner_Player>> ais;
    std::vector<Chunk> chunks;
    // Tests may change the step: at 0.5, twenty updates run a wheel of 10 down to exactly 0.
    float dt = 0.02f;
    float sdt = 0.02f;
};

// The raw draw that makes AIManager::Random() return r (a multiple of 0.0001).
inline uint32_t DrawR(float r) { return uint32_t(std::lround(double(r) * 10000.0)); }
// The raw draw that makes AIManager::NextInt(min, ...) return k.
inline uint32_t DrawI(int k, int min) { return uint32_t(k - min); }

class AITest : public ::testing::Test {
public:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override {
        // The scope was built on *source_, so it has to go before the source does.
        scripted_.reset();
        source_.reset();
        Engine::Shutdown();
    }

    // Every following draw comes from this list, in order.
    void Script(const std::vector<uint32_t>& draws) {
        // Ends the old scope first, since assigning source_ below destroys the source it was built
        // on.
        scripted_.reset();
        source_ = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::FromValues(draws));
        scripted_ = std::make_unique<ScopedRandomSource>(*source_);
    }
    // Counts from the latest Script call, as each one makes a new source; 0 before the first.
    size_t Draws() const { return source_ ? source_->calls() : 0; }

    Runner_Player* MakeUser(Vec3 at) {
        GameObject* g = GameObject::Create("Player");
        g->transform()->setPosition(at);
        Runner_Player* u = g->AddComponent<Runner_Player>();
        Shape(*u, at.x);
        race.user = u;
        return u;
    }

    Runner_AI* MakeAI(const std::string& name, Vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        Runner_AI* ai = g->AddComponent<Runner_AI>();
        ai->race = &race;
        ai->aiMgr = std::make_unique<AIManager>();
        ai->aiMgr->Setup(ai, &race);
        ai->weapon = Bat();
        Shape(*ai, at.x);
        race.ais.emplace_back(ai);
        return ai;
    }

    // Moves the lane target along with the body; otherwise the rider would still be aiming for its
    // old x.
    static void Place(Runner_Player& r, Vec3 at) {
        r.transform()->setPosition(at);
        r.mTargetRoadPosX = at.x;
    }

    // A weapon that reaches 2.5 units sideways.
    static StoreObject* Bat() {
        // Built once on the first call and shared by every rider, so a change made to it would
        // carry over into later tests.
        static StoreObject bat([] {
            StoreObject::Def d;
            d.name = "Test Bat";
            d.actions = "Attack1,Attack2";
            d.hit = "BeHit1";
            d.distance = 2.5f;
            return d;
        }());
        return &bat;
    }

    template <typename T>
    static T& StateOf(Runner_AI* ai, RunnerAIStatus s) {
        // The cast is unchecked: T must be the class that the manager holds for s.
        return *static_cast<T*>(ai->aiMgr->State(s));
    }

    // Its handles outlast Engine::Shutdown, so a test that restarts the engine midway must clear
    // ais and make the user again.
    TestRace race;

private:
    static void Shape(Runner_Player& r, float x) {
        r.ColliderX = 1.0f;
        r.ColliderY = 1.5f;
        r.ColliderZ = 2.0f;
        r.mTargetRoadPosX = x;
        r.state = Runner_Player::RunnerState::RACING;
        r.speed = 30.0f;
    }

    std::unique_ptr<ScriptedRandomSource> source_;
    std::unique_ptr<ScopedRandomSource> scripted_;
};

}  // namespace kr
