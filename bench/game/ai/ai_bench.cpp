// One frame of AI for eight riders around the user on a road of barriers: the state machine,
// the lane finder and the placement, with the system's cryptographic draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/ai/ai_dispatch_manager.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"
#include "game/data/store_object.h"

namespace kr {
namespace {

// Times one frame of AI for eight riders on a road held in memory. Field starts the engine, fills
// a BenchRace with barriers and wires the riders to it; BenchRace then answers the AI's questions
// from that data with a fixed 1/60 s step. The benchmark calls the dispatcher's Setup once Field
// is built, then runs untimed frames before the timed ones. Riders and their managers are given
// pointers to Field's race, so it has to outlive them.
class BenchRace final : public AIRace {
public:
    struct Chunk {
        float z;
        std::vector<AIBarrier> barriers;
    };
    Runner_Player* User() const override { return user.get(); }
    std::vector<Handle<Runner_Player>>* AIPlayers() const override { return &ais; }
    int ChunkCount() const override { return int(chunks.size()); }
    bool ChunkStartZ(int i, float& z) const override {
        // Indices are used unchecked here and in the barrier calls, so callers must stay below
        // ChunkCount and BarrierCount.
        z = chunks[size_t(i)].z;
        return true;
    }
    int BarrierCount(int c) const override { return int(chunks[size_t(c)].barriers.size()); }
    bool Barrier(int c, int i, AIBarrier& out) const override {
        out = chunks[size_t(c)].barriers[size_t(i)];
        return true;
    }
    float DeltaTime() const override { return 1.0f / 60.0f; }
    float SmoothDeltaTime() const override { return 1.0f / 60.0f; }

    Handle<Runner_Player> user;
    // Mutable because AIPlayers is const yet hands out a pointer through which the list can be
    // changed.
    mutable std::vector<Handle<Runner_Player>> ais;
    std::vector<Chunk> chunks;
};

StoreObject* Bat() {
    // Built on first use and kept until the program ends, so the pointer riders hold stays valid
    // across every Field.
    static StoreObject bat([] {
        StoreObject::Def d;
        d.name = "Bench Bat";
        d.actions = "Attack1";
        d.distance = 2.5f;
        return d;
    }());
    return &bat;
}

void Shape(Runner_Player& r, Vec3 at) {
    r.transform()->setPosition(at);
    r.mTargetRoadPosX = at.x;
    r.ColliderX = 1.0f;
    r.ColliderY = 1.5f;
    r.ColliderZ = 2.0f;
    r.speed = 30.0f;
    r.state = Runner_Player::RunnerState::RACING;
}

struct Field {
    Field() {
        Engine::Init({});
        // Ten sections of twelve barriers each, in lanes that change along the road.
        for (int k = 0; k < 10; ++k) {
            BenchRace::Chunk c{200.0f * float(k) - 50.0f, {}};
            // Stepping by 7 modulo 4 changes lane at each barrier: in section 0 x runs -4.5, 4.5,
            // 1.5, -1.5 and repeats. Adding k shifts the pattern one lane per section.
            for (int b = 0; b < 12; ++b)
                c.barriers.push_back({{-4.5f + 3.0f * float((b * 7 + k) % 4), 0.5f, c.z + 15.0f * float(b) + 10.0f},
                                      {2.0f, 1.0f, 1.0f}});
            race.chunks.push_back(std::move(c));
        }
        GameObject* u = GameObject::Create("Player");
        user = u->AddComponent<Runner_Player>();
        race.user = user;
        const RunnerAIStatus states[] = {RunnerAIStatus::LEAD,   RunnerAIStatus::AUTO, RunnerAIStatus::AUTO,
                                         RunnerAIStatus::ATTACK, RunnerAIStatus::WAIT, RunnerAIStatus::CATCH,
                                         RunnerAIStatus::BACK,   RunnerAIStatus::DESERT};
        for (int i = 0; i < 8; ++i) {
            Runner_AI* ai = GameObject::Create("AI" + std::to_string(i))->AddComponent<Runner_AI>();
            ai->race = &race;
            ai->weapon = Bat();
            ai->aiMgr = std::make_unique<AIManager>();
            ai->aiMgr->Setup(ai, &race);
            race.ais.emplace_back(ai);
            riders.push_back(ai);
            first.push_back(states[i]);
        }
        dispatcher = std::make_unique<AIDispatchManager>(&race);
        Reset();
    }
    // The body runs before the members are destroyed, so race still exists while the engine shuts
    // down.
    ~Field() { Engine::Shutdown(); }

    // Back to the start of the road with every rider in its state.
    void Reset() {
        Shape(*user, {0, 0, 100});
        for (size_t i = 0; i < riders.size(); ++i) {
            // With the user at z 100, riders 0 to 3 start behind (80 to 98) and 4 to 7 ahead (104
            // to 122).
            Shape(*riders[i], {-5.0f + 1.4f * float(i), 0, 80.0f + 6.0f * float(i)});
            riders[i]->aiMgr->SwitchAIStatus(first[i]);
        }
    }

    void Frame() {
        dispatcher->Update();
        for (Runner_AI* ai : riders) {
            ai->aiMgr->Update();
            ai->UpdateSpeed();
            ai->ApplySpeed();
        }
        Vec3 u = user->transform()->position();
        u.z += user->speed / 60.0f;
        user->transform()->setPosition(u);
        // At speed 30 the user gains 0.5 a frame, so a lap from 100 takes about 3,400 frames. The
        // last barrier stands at 1925, so the user turns back before the road runs out.
        if (u.z > 1800.0f) Reset();
    }

    BenchRace race;
    Runner_Player* user = nullptr;
    std::vector<Runner_AI*> riders;
    std::vector<RunnerAIStatus> first;
    std::unique_ptr<AIDispatchManager> dispatcher;
};

void BM_EightRidersOneFrame(benchmark::State& state) {
    Field field;
    field.dispatcher->Setup(&field.race.ais, field.user);
    for (int i = 0; i < 120; ++i) field.Frame();  // past the first searches
    for (auto _ : state) {
        field.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EightRidersOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr
