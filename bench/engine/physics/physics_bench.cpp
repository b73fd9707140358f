// One physics step of a busy stretch of road: 300 static triggers (pads, diamonds, gates),
// 10 kinematic racers with trigger boxes riding along +z at 50 units per second, and 20
// dynamic barriers tumbling onto a static road.
//
//   build/<dir>/bench/engine/physics/engine_physics_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {
namespace {

// Times a physics step and a sphere cast on the same road. Constructing a RoadScene starts the
// engine and fills the world, and its destructor shuts the engine down, so its pointers are good
// only while it lives. The step benchmark moves the racers by their transforms, then steps the
// world, whose trigger callbacks feed a counter on each racer. The cast benchmark steps once and
// then only queries.
constexpr float kRoadLength = 3000.0f;
// Used both to move the racers and to step the world, so the two agree: 50 units per second is 1
// unit per step.
constexpr float kStep = 0.02f;

class EnterCounter final : public Component {
    KR_COMPONENT(EnterCounter)
    long enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};

// Adds no rigidbody, so the box stays static unless the caller adds one.
GameObject* MakeBox(const char* name, const Vec3& pos, const Vec3& size, bool trigger, int layer) {
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition(pos);
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    return g;
}

struct RoadScene {
    std::vector<Transform*> racers;
    std::vector<EnterCounter*> counters;
    std::vector<Rigidbody*> barriers;

    RoadScene() {
        Engine::Init({});
        // One unit thick and centred at -0.5, so its top is at y = 0; it runs 50 units past both
        // ends of the course.
        MakeBox("Road", {0, -0.5f, kRoadLength / 2}, {12, 1, kRoadLength + 100}, false, 14);
        for (int i = 0; i < 300; ++i) {
            // Pad 7 has 7 % 3 - 1 = 0, so it lies in the middle lane at z = 70 on layer 16 + 3 =
            // 19.
            float x = float(i % 3 - 1) * 4.0f;
            MakeBox("Pad", {x, 0.5f, 10.0f * float(i)}, {2, 1, 0.5f}, true, 16 + i % 4);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* r = MakeBox("Racer", {-5.0f + float(i) * 1.1f, 0.8f, 5.0f * float(i)}, {1, 1.6f, 2}, true, 10);
            r->AddComponent<Rigidbody>()->setIsKinematic(true);
            counters.push_back(r->AddComponent<EnterCounter>());
            racers.push_back(r->transform());
        }
        for (int i = 0; i < 20; ++i) {
            // All twenty start at the origin; the DropBarriers call below spreads them out before
            // any step can see them overlap.
            GameObject* b = MakeBox("Barrier", {0, 0, 0}, {1.5f, 1, 0.4f}, false, 13);
            barriers.push_back(b->AddComponent<Rigidbody>());
        }
        DropBarriers(0);
    }
    ~RoadScene() { Engine::Shutdown(); }

    // Barriers fall in two rows and tumble on the road until they are dropped again.
    void DropBarriers(int round) {
        for (int i = 0; i < int(barriers.size()); ++i) {
            Transform* t = barriers[size_t(i)]->transform();
            // Barrier 13 goes to x = 2, y = 1 + 2 * 1.2 = 3.4, z = 43.
            t->setPosition({float(i % 5) * 2.0f - 4.0f, 1.0f + float(i / 5) * 1.2f, 40.0f + float(i / 10) * 3.0f});
            // The round changes only the first angle, so drops differ yet repeat from run to run.
            t->setEulerAngles({float((i * 37 + round * 11) % 90), float(i * 53 % 180), 0});
            // Without this, motion left from the last tumble would carry into the new drop.
            barriers[size_t(i)]->setVelocity({0, 0, 0});
            barriers[size_t(i)]->setAngularVelocity({0, 0, 0});
        }
    }

    void MoveRacers() {
        for (Transform* t : racers) {
            Vec3 p = t->position();
            p.z += 50.0f * kStep;
            // Subtracting the length, not resetting to zero, keeps the racers' spacing. One
            // subtraction is enough at 1 unit per step.
            if (p.z > kRoadLength) p.z -= kRoadLength;
            t->setPosition(p);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    RoadScene scene;
    PhysicsWorld& world = PhysicsWorld::Get();
    long steps = 0;
    int round = 0;
    for (auto _ : state) {
        scene.MoveRacers();
        world.Step(kStep);
        // Every 150 steps, 3 simulated seconds, the barriers are dropped again with the clock
        // paused, so they keep tumbling and the reset is not timed.
        if (++steps % 150 == 0) {
            state.PauseTiming();
            scene.DropBarriers(++round);
            state.ResumeTiming();
        }
    }
    long enters = 0;
    for (EnterCounter* c : scene.counters) enters += c->enters;
    state.counters["racerEntersPerStep"] = double(enters) / double(steps);
    state.counters["colliders"] = double(world.colliderCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// A projectile's hit test in the same scene: a ball cast down the road from a racer.
void BM_SphereCast(benchmark::State& state) {
    RoadScene scene;
    // No step follows, so every cast meets the same still scene.
    PhysicsWorld::Get().Step(kStep);
    long hits = 0;
    int i = 0;
    for (auto _ : state) {
        // The racer's box reaches 1 unit ahead of its centre, so a ball of radius 0.3 starting at
        // 1.5 clears it by 0.2.
        Vec3 from = scene.racers[size_t(i++ % 10)]->position() + Vec3(0, 0, 1.5f);
        RaycastHit hit;
        // The mask takes racers, barriers and the quarter of the pads on layer 16; the road, on
        // 14, is left out.
        hits += Physics::SphereCast(from, 0.3f, {0, 0, 1}, hit, 12.0f, LayerBit(10) | LayerBit(13) | LayerBit(16));
    }
    state.counters["hitRate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr
