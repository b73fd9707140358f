// Nine riders' worth of animation per frame: nine 20-bone figures, each with two layers
// (a walk cycle under an upper-body gesture on a mask, cross-fading by triggers), four
// limb goals pinned to moving targets, and an aim solver on the upper body; then the same
// on the rider controller the game plays.
//
//   build/<dir>/bench/engine/anim/engine_anim_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/aim_ik.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_loader.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

// Counts heap allocations, to show that a frame of animation makes none. Every plain form
// of new and delete is replaced, so they all pair with malloc and free.
// GCC cannot see that pairing once they are inlined, hence the pragma.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
// Both benchmarks here follow one path: a fixture starts the engine and builds nine figures,
// warm-up frames run untimed, then the timed loop calls the fixture's Frame, which sets inputs and
// steps the animation system once for all nine. The allocation counter is read just before and
// after the timed loop, and the difference is reported per frame. Each fixture starts the engine
// in its constructor and shuts it down in its destructor, so two must not be alive together.
static void* CountedAlloc(std::size_t n) {
    ++gAllocations;
    // malloc(0) may return null, which the throwing forms below would report as out of memory, so
    // an empty request asks for one byte.
    return std::malloc(n ? n : 1);
}
// The throwing forms turn a null from malloc into bad_alloc; the nothrow forms below pass the null
// on to the caller.
void* operator new(std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
// Deletes are not counted, and the sized forms ignore the size because free does not need it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kr {
namespace {

// Walk and Idle both leave on the same trigger, so each "swap" flips the base layer to the other
// state over 0.2 seconds, or 12 frames at 60 per second. Upper has a single state and no
// transitions, so it never fades.
const char* kController = R"({
  "parameters": [{"name": "speed", "type": "float", "default": 1}, {"name": "mirror", "type": "bool"},
                 {"name": "swap", "type": "trigger"}],
  "limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"], "RightHand": ["UpperArm_R", "LowerArm_R", "Hand_R"],
            "LeftFoot": ["UpperLeg_L", "LowerLeg_L", "Foot_L"], "RightFoot": ["UpperLeg_R", "LowerLeg_R", "Foot_R"]},
  "layers": [
    {"name": "Base", "states": [
      {"name": "Walk", "clip": "DemoFigure_Walk", "speedParameter": "speed",
       "transitions": [{"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "swap", "mode": "If"}]}]},
      {"name": "Idle", "clip": "DemoFigure_Idle",
       "transitions": [{"to": "Walk", "duration": 0.2, "conditions": [{"parameter": "swap", "mode": "If"}]}]}]},
    {"name": "Upper", "weight": 0.7, "mask": ["Chest"], "states": [
      {"name": "Wave", "clip": "DemoFigure_Wave", "loop": true, "mirrorParameter": "mirror"}]}]
})";

struct Rider {
    JointedFigure figure;
    Animator* animator = nullptr;
    // Indexed as left hand, right hand, left foot, right foot. The index is cast straight to
    // IKGoal, so this order and that of the ends arrays must agree with the enum.
    Transform* targets[4] = {};
    AimIK* aim = nullptr;
};

class NineRiders {
public:
    NineRiders() {
        Engine::Init({});
        std::string error;
        ClipResolver clips = [](const std::string& n, std::string& e) { return AnimLibrary::Get().LoadClip(n, e); };
        // Parsed once and shared by all nine animators; the resolver turns the clip names in the
        // JSON into clips from the library.
        controller_ = std::make_shared<AnimatorController>(
            ParseController(nlohmann::json::parse(kController), "Bench", "bench", clips));
        const char* ends[4] = {"Hand_L", "Hand_R", "Foot_L", "Foot_R"};
        riders_.reserve(9);  // handlers keep pointers to their rider
        for (int i = 0; i < 9; ++i) {
            Rider r;
            r.figure = BuildJointedFigure("Rider" + std::to_string(i));
            // Three riders to a row: rider 5 has 5 % 3 = 2 and 5 / 3 = 1, so it stands at (4, 0,
            // 3).
            r.figure.root->setPosition(Vec3(float(i % 3) * 2.0f, 0, float(i / 3) * 3.0f));
            r.animator = r.figure.root->gameObject()->AddComponent<Animator>();
            // The controller goes in before SetBool because it is what declares "mirror".
            // Odd-numbered riders are mirrored, four of the nine.
            r.animator->SetController(controller_);
            r.animator->SetBool("mirror", i % 2 == 1);
            for (int g = 0; g < 4; ++g) {
                r.targets[g] = GameObject::Create(std::string("Target") + ends[g], r.figure.root)->transform();
                // Offsets the target from where the bone stands when the figure is built. Frame
                // later overwrites the two hand targets; the foot targets keep this place for the
                // whole run.
                r.targets[g]->setPosition(r.figure.Bone(ends[g])->position() + Vec3(0, 0.15f, 0.2f));
            }
            // The address is taken after the move into the vector. A pointer to the local r would
            // dangle once this pass of the loop ends.
            Rider* self = &riders_.emplace_back(std::move(r));
            self->animator->AddIKPassHandler([self](Animator& a) {
                for (int g = 0; g < 4; ++g) {
                    a.SetIKPosition(IKGoal(g), self->targets[g]->position());
                    a.SetIKRotation(IKGoal(g), self->targets[g]->rotation());
                    a.SetIKPositionWeight(IKGoal(g), 1.0f);
                    // The right hand is pulled to its target's position but not to its rotation.
                    a.SetIKRotationWeight(IKGoal(g), g == 1 ? 0.0f : 1.0f);
                }
            });
            // The chain is listed from the spine up to the head, and its target is set once, ahead
            // of the figure and to one side.
            auto* aim = self->aim = self->figure.root->gameObject()->AddComponent<AimIK>();
            aim->solver.SetChain({self->figure.Bone("Spine"), self->figure.Bone("Chest"), self->figure.Bone("Neck"),
                                  self->figure.Bone("Head")});
            aim->solver.clampWeight = 0.5f;
            aim->solver.targetPosition = self->figure.root->position() + Vec3(3, 1.5f, 10);
        }
    }
    // The engine shuts down in the destructor's body, before the members riders_ and controller_
    // are destroyed.
    ~NineRiders() { Engine::Shutdown(); }

    // The work is real: hands on their targets, heads turned towards the aim.
    bool Check() const {
        for (const Rider& r : riders_) {
            // Only the left hand is measured, to a thousandth of a unit; the other three goals are
            // not checked. Poses come from the last Step, so a Frame must have run first.
            if (glm::length(r.figure.Bone("Hand_L")->position() - r.targets[0]->position()) > 1e-3f) return false;
            if (r.aim->solver.AimError() > 2.0f) return false;
        }
        return true;
    }

    void Frame(int frame) {
        float t = float(frame) / 60.0f;
        for (size_t i = 0; i < riders_.size(); ++i) {
            Rider& r = riders_[i];
            // Hands bob between 1.05 and 1.15 in height, in the root's local space. Adding i to
            // the phase keeps the riders out of step with each other.
            r.targets[0]->setLocalPosition(Vec3(-0.22f, 1.1f + 0.05f * std::sin(t * 3.0f + float(i)), 0.35f));
            r.targets[1]->setLocalPosition(Vec3(0.22f, 1.1f + 0.05f * std::cos(t * 3.0f + float(i)), 0.35f));
            // Each rider swaps every 90 frames, ten frames after the one before: rider 3 at 30,
            // 120, 210. The largest offset, 80, is below 90, so every rider gets a turn and no two
            // share a frame.
            if (frame % 90 == int(i) * 10) r.animator->SetTrigger("swap");
        }
        AnimationSystem::Get().Step(1.0f / 60.0f);
    }

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Rider> riders_;
};

void BM_NineRidersAnimatorAndIK(benchmark::State& state) {
    NineRiders riders;
    int frame = 0;
    for (int i = 0; i < 120; ++i) riders.Frame(frame++);  // every state and fade visited once
    // Checked before timing, so a rig that misses its goals gives an error instead of a figure for
    // work not done.
    if (!riders.Check()) {
        state.SkipWithError("the riders did not reach their goals");
        return;
    }
    // Read after the warm-up, so allocations made while building and in the first frames are left
    // out.
    long before = gAllocations.load();
    for (auto _ : state) riders.Frame(frame++);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetLabel("9 figures x (20 bones, 2 layers, 4 limb goals, aim)");
}
BENCHMARK(BM_NineRidersAnimatorAndIK)->Unit(benchmark::kMicrosecond);

// The same nine figures on the game's own rider controller: the lean blend, actions started
// by triggers (mirrored every other time), be-hits on the second layer, pistol aim.
class NineRiderControllers {
public:
    NineRiderControllers() {
        Engine::Init({});
        // The references and captured pointers below point into this vector, so it must not
        // reallocate while the nine are added.
        riders_.reserve(9);
        const char* ends[4] = {"Hand_L", "Hand_R", "Foot_L", "Foot_R"};
        for (int i = 0; i < 9; ++i) {
            Rider& r = riders_.emplace_back();
            r.figure = BuildJointedFigure("Rider" + std::to_string(i));
            r.figure.root->setPosition(Vec3(float(i % 3) * 2.0f, 0, float(i / 3) * 3.0f));
            r.animator = r.figure.root->gameObject()->AddComponent<Animator>();
            // SetController stands on the left of && so that it runs for every rider, even after
            // an earlier one has failed.
            ok_ = r.animator->SetController("Rider") && ok_;
            r.animator->SetBool("start", true);
            r.animator->SetLayerWeight(1, 1.0f);
            for (int g = 0; g < 4; ++g) {
                r.targets[g] = GameObject::Create(std::string("Target") + ends[g], r.figure.root)->transform();
                // The difference of two world positions is used as a local one, which holds only
                // while the root has no rotation or scale.
                r.targets[g]->setLocalPosition(r.figure.Bone(ends[g])->position() - r.figure.root->position() +
                                               Vec3(0, 0.1f, 0.15f));
            }
            Rider* self = &r;
            r.animator->AddIKPassHandler([self](Animator& a) {
                for (int g = 0; g < 4; ++g) {
                    a.SetIKPosition(IKGoal(g), self->targets[g]->position());
                    a.SetIKPositionWeight(IKGoal(g), g == 1 ? 0.0f : 1.0f);  // the pistol hand is free
                }
            });
            // This chain runs down the right arm, the one whose limb goal has weight zero, so the
            // goal and the aim do not both pull on it.
            r.aim = r.figure.root->gameObject()->AddComponent<AimIK>();
            r.aim->solver.SetChain({r.figure.Bone("Shoulder_R"), r.figure.Bone("UpperArm_R"), r.figure.Bone("LowerArm_R"),
                                    r.figure.Bone("Hand_R"), r.figure.Bone("AimTransform")});
            r.aim->solver.clampWeight = 0.5f;
            r.aim->solver.targetPosition = r.figure.root->position() + Vec3(4, 1.2f, 8);
        }
        // Looked up once and used for all nine, which is valid because they all load the same
        // controller.
        right_ = riders_[0].animator->ParameterId("right");
    }
    ~NineRiderControllers() { Engine::Shutdown(); }
    bool ok() const { return ok_; }

    void Frame(int frame) {
        static const char* kActions[] = {"attack1", "kick", "attack6", "shoot1", "attack3"};
        float t = float(frame) / 60.0f;
        for (size_t i = 0; i < riders_.size(); ++i) {
            Animator* a = riders_[i].animator;
            a->SetFloat(right_, std::sin(t + float(i)));
            // Each rider starts an action once every 60 frames, five frames after the one before.
            // At frame 130 it is rider 2: 130 / 60 is 2, so mirror is off and the action is (2 +
            // 2) % 5 = 4, "attack3".
            if (frame % 60 == int(i) * 5) {
                a->SetBool("mirror", (frame / 60) % 2 == 1);
                a->SetTrigger(kActions[(frame / 60 + int(i)) % 5]);
            }
            // The period of 150 differs from the 60 of the actions, so hits land at different
            // points of an action.
            if (frame % 150 == int(i) * 7) a->SetTrigger("behit2");
        }
        AnimationSystem::Get().Step(1.0f / 60.0f);
    }

private:
    std::vector<Rider> riders_;
    int right_ = -1;
    bool ok_ = true;
};

void BM_NineRidersRiderController(benchmark::State& state) {
    NineRiderControllers riders;
    // Must come before the first Frame, since a failed load leaves no parameters to drive.
    if (!riders.ok()) {
        state.SkipWithError("the rider controller did not load");
        return;
    }
    int frame = 0;
    // In 300 frames each rider starts all five actions once and is hit twice, so first-use costs
    // fall outside the timing.
    for (int i = 0; i < 300; ++i) riders.Frame(frame++);
    long before = gAllocations.load();
    for (auto _ : state) riders.Frame(frame++);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetLabel("9 riders: lean blend, actions, hit layer, 3 limb goals, pistol aim");
}
BENCHMARK(BM_NineRidersRiderController)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr
