/*
 * Checks Animator from the controller JSON down to the local transforms of the bones. Most tests
 * add clips to the fixture's ClipSet, build a controller from them with Use, step time and compare
 * bones with angles worked out from the curves. Stepping is done either by UpdateAnimation, which
 * moves this animator by an exact time, or by Engine::Frame, where the frame loop, time scale and
 * deferred destruction matter. Tests of loading by name write real files into a ScratchAnimDir,
 * which redirects the animation library while it lives.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

using animtest::ScratchAnimDir;

// Compares whole rotations, since different Euler triples can describe the same one.
float AngleTo(const Quat& q, const Vec3& euler) { return QuatAngle(q, EulerToQuat(euler)); }

class AnimatorTest : public animtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fig = BuildJointedFigure();
        animator = fig.root->gameObject()->AddComponent<Animator>();
    }
    // Clips must be added before this call: the controller's clip names are resolved against the
    // set, and an unknown name is an error.
    void Use(const std::string& controllerJson) { animator->SetController(clips.Controller(controllerJson)); }

    animtest::ClipSet clips;
    JointedFigure fig;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysRotationsAndPositionsOfBonesByNameAndPath) {
    // One curve names its bone by the full path and the other by the bare name; both must bind.
    clips.Add("Swing", R"({"length": 1, "loop": true, "curves": [
        {"bone": "Hips/Spine/Chest/Shoulder_L/UpperArm_L", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 0, 80]}]},
        {"bone": "Hips", "position": [{"t": 0, "pos": [0, 1, 0]}, {"t": 1, "pos": [0, 2, 1]}]}]})");
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing"}]}]})");
    EXPECT_EQ(animator->boundBoneCount(), 3) << "UpperArm_L, its mirror UpperArm_R, and Hips";
    // A quarter of the clip gives 80 x 0.25 = 20 degrees, and moves Hips from (0, 1, 0) to (0,
    // 1.25, 0.25).
    animator->UpdateAnimation(0.25f);
    EXPECT_LT(AngleTo(fig.Bone("UpperArm_L")->localRotation(), Vec3(0, 0, 20)), 0.01f);
    EXPECT_LT(glm::length(fig.Bone("Hips")->localPosition() - Vec3(0, 1.25f, 0.25f)), 1e-5f);
    EXPECT_EQ(fig.Bone("Spine")->localRotation(), kQuatIdentity) << "bones no clip names are left alone";
    EXPECT_EQ(fig.Bone("UpperArm_R")->localRotation(), kQuatIdentity);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(0), 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, RunsEachFrameInGameTimeTimesItsSpeed) {
    clips.Add("Turn", R"({"length": 1, "loop": true, "curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [0, 90, 0]}]}]})");
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "Turn", "clip": "Turn"}]}]})");
    animator->speed = 2.0f;
    Time::setTimeScale(0.5f);
    // Ten frames of 0.01 s at time scale 0.5 and speed 2 make 0.1 s of clip time, hence 90 x 0.1 =
    // 9 degrees.
    for (int i = 0; i < 10; ++i) Engine::Frame(0.01f);
    // The time scale belongs to Time and not to the animator, so it is put back before the checks.
    Time::setTimeScale(1.0f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(0), 0.1f, 1e-4f);
    EXPECT_LT(AngleTo(fig.Bone("Spine")->localRotation(), Vec3(0, 9, 0)), 0.05f);
}

TEST_F(AnimatorTest, LayerWeightBlendsOnlyTheBonesOfItsMask) {
    clips.Add("Base", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}]},
                                     {"bone": "UpperArm_L", "rotation": [{"t": 0, "euler": [0, 0, 0]}]}]})");
    clips.Add("Raise", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 60]}]},
                                      {"bone": "UpperArm_L", "rotation": [{"t": 0, "euler": [0, 0, -80]}]}]})");
    // The mask names Chest alone, yet it must also cover UpperArm_L, which hangs below it. Spine
    // is its parent and stays out, although Raise has a 60 degree curve for it.
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Base"}]},
                       {"name": "Upper", "weight": 0, "mask": ["Chest"], "states": [{"name": "Raise", "clip": "Raise"}]}]})");
    ASSERT_EQ(animator->GetLayerIndex("Upper"), 1);
    for (float w : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(w);
        animator->SetLayerWeight(1, w);
        animator->UpdateAnimation(0.02f);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), w);
        // The base layer holds the arm at 0, so the weight scales the turn directly: 0.25 gives
        // -20 degrees.
        EXPECT_LT(AngleTo(fig.Bone("UpperArm_L")->localRotation(), Vec3(0, 0, -80 * w)), 0.01f);
        EXPECT_LT(AngleTo(fig.Bone("Spine")->localRotation(), Vec3(0)), 0.01f) << "Spine is outside the mask";
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoses) {
    clips.Add("Zero", R"({"curves": [{"bone": "Neck", "rotation": [{"t": 0, "euler": [0, 0, 0]}]}]})");
    clips.Add("Turned", R"({"curves": [{"bone": "Neck", "rotation": [{"t": 0, "euler": [0, 80, 0]}]}]})");
    Use(R"({"parameters": [{"name": "look", "type": "trigger"}], "layers": [{"name": "Base", "states": [
        {"name": "Ahead", "clip": "Zero", "transitions": [{"to": "Side", "duration": 0.4, "conditions": [{"parameter": "look", "mode": "If"}]}]},
        {"name": "Side", "clip": "Turned"}]}]})");
    animator->SetTrigger("look");
    // This step only starts the transition. Its 0.01 s does not count towards the fade, which the
    // next check relies on.
    animator->UpdateAnimation(0.01f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextStateName(0), "Side");
    animator->UpdateAnimation(0.1f);
    // After 0.1 s of a 0.4 s fade the weight is 0.25, so 80 x 0.25 = 20 degrees. The state being
    // left is still the current one until the fade ends.
    EXPECT_LT(AngleTo(fig.Bone("Neck")->localRotation(), Vec3(0, 20, 0)), 0.01f);
    EXPECT_TRUE(animator->IsName(0, "Ahead"));
    animator->UpdateAnimation(0.3f);
    EXPECT_TRUE(animator->IsName(0, "Side"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Side");
    EXPECT_LT(AngleTo(fig.Bone("Neck")->localRotation(), Vec3(0, 80, 0)), 0.01f);

    animator->CrossFade("Ahead", 0.2f);  // from code, no transition needed
    animator->UpdateAnimation(0.05f);
    EXPECT_EQ(animator->GetNextStateName(0), "Ahead");
    // A fade from code starts at once: 0.05 s of 0.2 s leaves three quarters of Side, 80 x 0.75 =
    // 60 degrees.
    EXPECT_LT(AngleTo(fig.Bone("Neck")->localRotation(), Vec3(0, 60, 0)), 0.01f);
    animator->UpdateAnimation(0.2f);
    EXPECT_TRUE(animator->IsName(0, "Ahead"));
}

TEST_F(AnimatorTest, BlendStateMixesClipsAlongItsParameter) {
    clips.Add("LeanL", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 30]}]}]})");
    clips.Add("Upright", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}]}]})");
    clips.Add("LeanR", R"({"curves": [{"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 0, -30]}]},
                                      {"bone": "Head", "rotation": [{"t": 0, "euler": [10, 0, 0]}]}]})");
    Use(R"({"parameters": [{"name": "right", "type": "float"}], "layers": [{"name": "Base", "states": [
        {"name": "Ride", "blend": {"parameter": "right", "motions": [
            {"clip": "LeanL", "threshold": -1}, {"clip": "Upright", "threshold": 0}, {"clip": "LeanR", "threshold": 1}]}}]}]})");
    struct Case { float right; float spineZ; float headX; };
    // Below the lowest threshold the value is held at the end, so -2 gives pure LeanL. At 0.5
    // Upright and LeanR share equally: the spine gets -15, and the head half of 10, because
    // Upright has no curve for it and counts as rest.
    for (Case c : {Case{-2, 30, 0}, Case{-0.5f, 15, 0}, Case{0, 0, 0}, Case{0.5f, -15, 5}, Case{1, -30, 10}}) {
        SCOPED_TRACE(c.right);
        animator->SetFloat("right", c.right);
        animator->UpdateAnimation(0.02f);
        EXPECT_LT(AngleTo(fig.Bone("Spine")->localRotation(), Vec3(0, 0, c.spineZ)), 0.01f);
        EXPECT_LT(AngleTo(fig.Bone("Head")->localRotation(), Vec3(c.headX, 0, 0)), 0.01f)
            << "a bone only one clip moves blends from the rest pose";
    }
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheFrameLoop) {
    clips.Add("A", animtest::EmptyClip(1.0f, true));
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]})");
    Engine::Frame(0.02f);
    EXPECT_EQ(AnimationSystem::Get().animatorCount(), 1u);
    // Destruction waits for the end of the next frame, so the count is read only after that. From
    // then on the fixture's animator pointer is dangling and must not be used.
    Object::Destroy(fig.root->gameObject());
    Engine::Frame(0.02f);
    EXPECT_EQ(AnimationSystem::Get().animatorCount(), 0u);
    // One more frame has to run with no animator registered.
    Engine::Frame(0.02f);
}

TEST_F(AnimatorTest, MirrorParameterSwapsLeftAndRightBones) {
    clips.Add("Swing", R"({"curves": [
        {"bone": "UpperArm_L", "rotation": [{"t": 0, "euler": [20, 10, 40]}]},
        {"bone": "Shoulder_L", "position": [{"t": 0, "pos": [-0.2, 0.2, 0.05]}]},
        {"bone": "Spine", "rotation": [{"t": 0, "euler": [0, 30, 0]}]}]})");
    Use(R"({"parameters": [{"name": "mirror", "type": "bool"}], "layers": [{"name": "Base", "states": [
        {"name": "Attack1", "clip": "Swing", "mirrorParameter": "mirror"}]}]})");
    Quat q = EulerToQuat(Vec3(20, 10, 40));
    animator->UpdateAnimation(0.01f);
    EXPECT_LT(QuatAngle(fig.Bone("UpperArm_L")->localRotation(), q), 0.01f);
    EXPECT_EQ(fig.Bone("UpperArm_R")->localRotation(), kQuatIdentity);

    animator->SetBool("mirror", true);
    animator->UpdateAnimation(0.01f);
    // Mirroring across the plane x = 0 keeps w and x of a quaternion and negates y and z. The clip
    // moves only left bones, so the expected rotation is worked out from the left one.
    EXPECT_LT(QuatAngle(fig.Bone("UpperArm_R")->localRotation(), Quat(q.w, q.x, -q.y, -q.z)), 0.01f);
    EXPECT_EQ(fig.Bone("UpperArm_L")->localRotation(), kQuatIdentity) << "the left arm goes back to rest";
    // For a position the same mirror negates x alone: -0.2 becomes 0.2.
    EXPECT_LT(glm::length(fig.Bone("Shoulder_R")->localPosition() - Vec3(0.2f, 0.2f, 0.05f)), 1e-6f);
    // Shoulder_L has no curve driving it now, so it returns to the place the figure was built with
    // and does not keep the last animated one.
    EXPECT_LT(glm::length(fig.Bone("Shoulder_L")->localPosition() - Vec3(-0.1f, 0.18f, 0)), 1e-6f);
    EXPECT_LT(AngleTo(fig.Bone("Spine")->localRotation(), Vec3(0, -30, 0)), 0.01f) << "a centre bone mirrors in place";
}

TEST_F(AnimatorTest, EventsReachTheirHandlersOncePerPass) {
    clips.Add("Swing", R"({"length": 1, "loop": true, "events": [
        {"time": 0.2, "name": "HitBegin"}, {"time": 0.6, "name": "HitEnd"}, {"time": 0.9, "name": "Bullet", "string": "Shoot1"}]})");
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "Attack", "clip": "Swing"}]}]})");
    std::vector<std::string> log;
    animator->AddEventHandler("HitBegin", [&](const AnimEvent& e) { log.push_back(e.name); });
    int endId = animator->AddEventHandler("HitEnd", [&](const AnimEvent& e) { log.push_back(e.name); });
    animator->AddEventHandler("Bullet", [&](const AnimEvent& e) { log.push_back(e.name + ":" + e.stringParam); });
    animator->UpdateAnimation(0.1f);
    EXPECT_TRUE(log.empty());
    animator->UpdateAnimation(0.7f);  // jumps over 0.2 and 0.6 in one step
    // Both events crossed in a single step must arrive, and in the order of their times.
    EXPECT_EQ(log, (std::vector<std::string>{"HitBegin", "HitEnd"}));
    animator->UpdateAnimation(0.3f);  // over 0.9 and wraps to 1.1
    animator->UpdateAnimation(0.15f); // 1.25: HitBegin of the second pass
    EXPECT_EQ(log, (std::vector<std::string>{"HitBegin", "HitEnd", "Bullet:Shoot1", "HitBegin"}));
    animator->RemoveEventHandler(endId);
    // From 1.25 to 1.75 the clip passes HitEnd at 1.6 but stops short of Bullet at 1.9. A handler
    // that was still registered would therefore have added an entry.
    animator->UpdateAnimation(0.5f);
    EXPECT_EQ(log.back(), "HitBegin") << "a removed handler hears nothing";
}

TEST_F(AnimatorTest, HandlersOfADestroyedOwnerAreDropped) {
    clips.Add("Swing", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "name": "Hit"}]})");
    Use(R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "Swing"}]}]})");
    GameObject* listener = GameObject::Create("Listener");
    int events = 0, passes = 0;
    // The last argument ties the handler to an owner; the animator must let go of it when that
    // owner is destroyed, without a call to RemoveEventHandler.
    animator->AddEventHandler("Hit", [&](const AnimEvent&) { ++events; }, listener->transform());
    animator->AddIKPassHandler([&](Animator&) { ++passes; }, listener->transform());
    Engine::Frame(0.3f);
    Engine::Frame(0.3f);
    // Two frames of 0.3 s reach 0.6 and cross the event once, while the IK pass runs once a frame.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(passes, 2);
    Object::Destroy(listener);
    Engine::Frame(0.02f);  // destroyed at the end of this frame
    // Read only now, because the frame in which the listener dies may still call its IK handler.
    int before = passes;
    // Another 1.5 s crosses the event at 1.5 again, so a handler that had been kept would raise
    // the count.
    for (int i = 0; i < 5; ++i) Engine::Frame(0.3f);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(passes, before);
}

TEST_F(AnimatorTest, HandlersMayChangeHandlersAndParametersWhileTheyRun) {
    clips.Add("Swing", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "name": "Hit"}]})");
    Use(R"({"parameters": [{"name": "hits", "type": "int"}], "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Swing"}]}]})");
    int calls = 0;
    // Declared ahead and captured by reference, because the handler needs its own id and that is
    // known only once AddEventHandler has returned.
    int self = 0;
    self = animator->AddEventHandler("Hit", [&](const AnimEvent&) {
        ++calls;
        animator->SetInteger("hits", animator->GetInteger("hits") + 1);
        animator->RemoveEventHandler(self);
        // Adding many handlers makes it likely that the animator's storage grows while one of them
        // is running; the running handler and the walk over the list must survive that.
        for (int i = 0; i < 20; ++i) animator->AddEventHandler("Other", [](const AnimEvent&) {});
    });
    animator->UpdateAnimation(2.2f);  // passes 0.5 and 1.5
    // The removal has to count at once: the pass at 1.5 lies in the same update and must find no
    // handler.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animator->GetInteger("hits"), 1);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesAreWarnedOnce) {
    clips.Add("A", animtest::EmptyClip(1.0f, true));
    Use(R"({"parameters": [{"name": "x", "type": "float"}], "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "A"}]}]})");
    // Play acts without an update: the state and its start at half the clip can be read straight
    // away.
    animator->Play("B", 0, 0.5f);
    EXPECT_TRUE(animator->IsName(0, "B"));
    EXPECT_EQ(animator->GetCurrentStateIndex(0), animator->GetStateIndex(0, "B"));
    EXPECT_EQ(animator->GetStateIndex(0, "A"), 0);
    EXPECT_EQ(animator->GetStateIndex(0, "Nope"), -1);
    // The controller has one layer, so layer 3 does not exist. Queries with a bad layer answer -1,
    // false or an empty name instead of failing.
    EXPECT_EQ(animator->GetCurrentStateIndex(3), -1);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(0), 0.5f);
    LogCapture capture;
    animator->Play("Nope");
    animator->SetFloat("y", 1.0f);
    // The second write to the same unknown parameter is there to show that the warning is not
    // repeated, as it otherwise could be each frame.
    animator->SetFloat("y", 2.0f);
    EXPECT_EQ(capture.Count("no state 'Nope'"), 1);
    EXPECT_EQ(capture.Count("has no parameter 'y'"), 1);
    // A Play that finds no state leaves the current one running.
    EXPECT_TRUE(animator->IsName(0, "B"));
    EXPECT_GE(animator->ParameterId("x"), 0);
    EXPECT_EQ(animator->ParameterId("y"), -1);
    EXPECT_FALSE(animator->IsName(5, "B"));
    EXPECT_EQ(animator->GetCurrentStateName(5), "");
}

TEST_F(AnimatorTest, ControllerByNameFromAssetFiles) {
    ScratchAnimDir dir;
    dir.Clip("Nod", R"({"curves": [{"bone": "Head", "rotation": [{"t": 0, "euler": [25, 0, 0]}]}]})");
    dir.Controller("Nodder", R"({"layers": [{"name": "Base", "states": [{"name": "Nod", "clip": "Nod"}]}]})");
    // A second figure with its own animator, so that nothing set up by the fixture takes part.
    GameObject* other = BuildJointedFigure("Other").root->gameObject();
    auto* a = other->AddComponent<Animator>();
    // The name alone is enough: the library adds the folder and ".controller.json", and the
    // controller in turn pulls in its clip from "clips".
    EXPECT_TRUE(a->SetController("Nodder"));
    Engine::Frame(0.02f);
    EXPECT_LT(AngleTo(other->transform()->FindDeep("Head")->localRotation(), Vec3(25, 0, 0)), 0.01f);
}

// One way for a controller file to fail, with a piece of text the logged error must contain.
struct BrokenCase {
    const char* what;
    const char* file;  // written as Broken.controller.json, or nothing when null
    const char* expect;
};

class AnimatorBrokenController : public animtest::EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(AnimatorBrokenController, LogsTheFileAndHoldsTheBindPose) {
    ScratchAnimDir dir;
    dir.Clip("Nod", R"({"curves": [{"bone": "Head", "rotation": [{"t": 0, "euler": [25, 0, 0]}]}]})");
    if (GetParam().file) dir.Controller("Broken", GetParam().file);
    JointedFigure fig = BuildJointedFigure();
    // A pose that is neither the rest pose nor the 25 degrees about x of the clip, so a reset and
    // a clip that plays after all would both show up.
    fig.Bone("Head")->setLocalRotation(EulerToQuat(Vec3(0, 5, 0)));
    LogCapture capture;
    auto* a = fig.root->gameObject()->AddComponent<Animator>();
    EXPECT_FALSE(a->SetController("Broken"));
    std::string file = dir.path() + "/Broken.controller.json";
    // An assertion that stops the test, since the messages below read the first captured line and
    // there must be one.
    ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file)) << capture.lines().front().text;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().expect)) << capture.lines().front().text;
    EXPECT_FALSE(a->hasController());
    // Callers do not know that loading failed, so setting triggers and IK weights without a
    // controller must do no harm, and neither must the frames that follow.
    a->SetTrigger("anything");
    a->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    for (int i = 0; i < 3; ++i) Engine::Frame(0.02f);
    EXPECT_LT(AngleTo(fig.Bone("Head")->localRotation(), Vec3(0, 5, 0)), 1e-3f);
    EXPECT_EQ(a->GetCurrentStateName(0), "");
}

// The cases fail at successive stages: opening the file, parsing the JSON, and checking the
// fields. A field error has to give the path to the value, here a number where a clip name
// belongs.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorBrokenController,
    ::testing::Values(BrokenCase{"missing", nullptr, "cannot open file"},
                      BrokenCase{"truncated", R"({"layers": [{"name": "Base", "states": [)", "malformed JSON"},
                      BrokenCase{"bad field", R"({"layers": [{"name": "Base", "states": [{"name": "Nod", "clip": 7}]}]})",
                                 "/layers/0/states/0/clip: expected a string"}));

TEST_F(AnimatorTest, PrefabFieldsSetControllerAndSpeedAndCopiesPlayOnTheirOwn) {
    ScratchAnimDir dir;
    dir.Clip("Nod", R"({"length": 1, "loop": true, "curves": [{"bone": "Head", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "euler": [40, 0, 0]}]}]})");
    dir.Controller("Nodder", R"({"layers": [{"name": "Base", "states": [{"name": "Nod", "clip": "Nod"}]}]})");
    std::filesystem::create_directories(dir.path() + "/prefabs");
    dir.Write("prefabs/Nodder.json", R"({"name": "Nodder", "components": [{"type": "Animator", "controller": "Nodder", "speed": 2}],
                                         "children": [{"name": "Head"}]})");
    std::string oldRoot = Resources::root();
    Resources::SetRoot(dir.path() + "/prefabs");
    GameObject* a = InstantiateResource("Nodder");
    GameObject* b = InstantiateResource("Nodder");
    // Put back before the assertion below, which would leave the test on failure and pass the
    // scratch root on to later tests.
    Resources::SetRoot(oldRoot);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(ComponentRegistry::Has("Animator"));
    EXPECT_TRUE(ComponentRegistry::Has("AimIK"));
    auto* anim = a->GetComponent<Animator>();
    ASSERT_TRUE(anim && anim->hasController());
    EXPECT_FLOAT_EQ(anim->speed, 2.0f);
    // Stopping one copy while the other runs shows that the two share neither speed, clock nor
    // bones.
    b->GetComponent<Animator>()->speed = 0.0f;
    Engine::Frame(0.1f);
    // 0.1 s at speed 2 reaches 0.2 of the clip, so the head turns 40 x 0.2 = 8 degrees.
    EXPECT_LT(AngleTo(a->transform()->Find("Head")->localRotation(), Vec3(8, 0, 0)), 0.01f);
    EXPECT_LT(AngleTo(b->transform()->Find("Head")->localRotation(), Vec3(0, 0, 0)), 0.01f) << "its own bones";
}

TEST_F(AnimatorTest, ExtendedControllerPlaysTheSameClipsOnOtherBoneNames) {
    ScratchAnimDir dir;
    dir.Clip("Swing", R"({"curves": [{"bone": "Spine/UpperArm_L", "rotation": [{"t": 0, "euler": [0, 0, 30]}]},
                                     {"bone": "Neck", "rotation": [{"t": 0, "euler": [10, 0, 0]}]}]})");
    dir.Controller("Base", R"({"parameters": [{"name": "mirror", "type": "bool"}],
        "limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"]},
        "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing", "mirrorParameter": "mirror"}]}]})");
    dir.Controller("Lower", R"({"extends": "Base", "bones": {"Spine": "spine_01", "UpperArm_L": "upperarm_l",
        "UpperArm_R": "upperarm_r", "LowerArm_L": "lowerarm_l", "Hand_L": "hand_l"}})");
    // Renames apply in turn along the chain: Spine becomes spine_01 in Lower and then spine_02
    // here, while Neck is renamed only at this level. The clip path Spine/UpperArm_L thus ends up
    // as spine_02/upperarm_l.
    dir.Controller("Lower2", R"({"extends": "Lower", "bones": {"spine_01": "spine_02", "Neck": "neck_01"}})");
    // Loop and Typo are the failing cases, a controller that extends itself and a misspelt key;
    // they are loaded at the end of the test.
    dir.Controller("Loop", R"({"extends": "Loop"})");
    dir.Controller("Typo", R"({"extends": "Base", "bone": {}})");

    GameObject* root = GameObject::Create("Rider");
    Transform* spine = GameObject::Create("spine_02", root->transform())->transform();
    Transform* neck = GameObject::Create("neck_01", root->transform())->transform();
    Transform* armL = GameObject::Create("upperarm_l", spine)->transform();
    Transform* armR = GameObject::Create("upperarm_r", spine)->transform();
    Transform* elbow = GameObject::Create("lowerarm_l", armL)->transform();
    GameObject::Create("hand_l", elbow);
    auto* a = root->AddComponent<Animator>();
    LogCapture capture;
    ASSERT_TRUE(a->SetController("Lower2"));
    // No warning means that the renamed bones were found in the hierarchy, which has none of the
    // original names.
    EXPECT_EQ(capture.CountLevel(LogLevel::Warn), 0);
    EXPECT_TRUE(a->HasLimbChain(IKGoal::LeftHand)) << "limb names are renamed too";
    a->UpdateAnimation(0.02f);
    EXPECT_LT(AngleTo(armL->localRotation(), Vec3(0, 0, 30)), 0.01f);
    EXPECT_LT(AngleTo(neck->localRotation(), Vec3(10, 0, 0)), 0.01f);
    a->SetBool("mirror", true);
    a->UpdateAnimation(0.02f);
    // The clip turns only the left arm by 30 degrees about z. The mirrored bone is UpperArm_R,
    // which must pass through the renames as well, and its z rotation changes sign.
    EXPECT_LT(AngleTo(armR->localRotation(), Vec3(0, 0, -30)), 0.01f) << "mirrors find the renamed other side";

    std::string error;
    // Loading has to end with an error instead of following the reference to itself forever.
    EXPECT_FALSE(AnimLibrary::Get().LoadController("Loop", error));
    EXPECT_NE(error.find("Loop.controller.json: /extends: controller \"Loop\" did not load"), std::string::npos) << error;
    EXPECT_NE(error.find("extends itself"), std::string::npos) << error;
    EXPECT_FALSE(AnimLibrary::Get().LoadController("Typo", error));
    // An unknown key is an error and not ignored; otherwise the misspelt "bone" would silently
    // drop the renames.
    EXPECT_NE(error.find("Typo.controller.json: /bone: unknown key"), std::string::npos) << error;
}

TEST_F(AnimatorTest, ControllerFieldLoadsOnAwake) {
    ScratchAnimDir dir;
    dir.Clip("Nod", R"({"curves": [{"bone": "Head", "rotation": [{"t": 0, "euler": [25, 0, 0]}]}]})");
    dir.Controller("Nodder", R"({"layers": [{"name": "Base", "states": [{"name": "Nod", "clip": "Nod"}]}]})");
    GameObject* go = GameObject::Create("Template");
    // While the object is inactive, Awake is held back, which leaves time to set controllerName
    // after the component is added. Activating the object then loads the controller, and the first
    // state is current before a frame has run.
    go->SetActive(false);
    GameObject::Create("Head", go->transform());
    auto* a = go->AddComponent<Animator>();
    a->controllerName = "Nodder";
    EXPECT_FALSE(a->hasController());
    go->SetActive(true);
    EXPECT_TRUE(a->hasController());
    EXPECT_EQ(a->GetCurrentStateName(0), "Nod");
}

}  // namespace
}  // namespace kr
