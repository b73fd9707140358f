/*
 * Steps the animation state machine by itself, with no figure or bones. Each test loads a
 * controller from JSON, sets parameters by id, calls Update with a time step and reads back the
 * current state, its time or its weights. Parameters have to be set before the Update that should
 * react to them, since transitions are checked there. Most clips last one second, so seconds and
 * normalized time are the same number in those tests.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_state_machine.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

using animtest::ClipSet;
using animtest::EmptyClip;

// One parameter of each type, shared by the controllers of all tests. None has a default here, and
// the tests count on them starting at zero, false or unset.
const char* kParams = R"([
    {"name": "f", "type": "float"}, {"name": "i", "type": "int"},
    {"name": "b", "type": "bool"}, {"name": "t", "type": "trigger"}])";

std::string Controller(const std::string& layers) {
    return std::string("{\"parameters\": ") + kParams + ", \"layers\": " + layers + "}";
}

class StateMachineTest : public ::testing::Test {
protected:
    // The clips are added before any controller is loaded, because the layer JSON refers to them
    // by name.
    void SetUp() override {
        clips.Add("Loop1", EmptyClip(1.0f, true));
        clips.Add("Once1", EmptyClip(1.0f, false));
    }
    // Must come before P, Current or Update in a test: until then the controller pointer is null
    // and the machine has no states.
    void Load(const std::string& layers) {
        controller = clips.Controller(Controller(layers));
        sm.Reset(controller);
    }
    // During a cross-fade this is still the source state; the destination's name appears once the
    // fade is over.
    const std::string& Current(int layer = 0) const { return sm.stateDef(layer, sm.layer(layer).state).name; }
    int P(const char* name) const { return controller->FindParameter(name); }

    ClipSet clips;
    std::shared_ptr<const AnimatorController> controller;
    AnimStateMachine sm;
};

struct ConditionCase {
    const char* param;
    const char* mode;
    float threshold;
    float value;  // set on the parameter (bools: != 0; triggers: set when != 0)
    bool reached;
};

class ConditionTable : public StateMachineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTable, TransitionFollowsCondition) {
    const ConditionCase& c = GetParam();
    // Integer thresholds are written without a fraction, as 3 and not 3.000000, while a float such
    // as 0.5 becomes 0.500000.
    std::string threshold = std::string(c.param) == "i" ? std::to_string(int(c.threshold)) : std::to_string(c.threshold);
    // The table row is spliced into the JSON. Duration 0 makes the switch complete within a single
    // Update, so the result can be read straight after it.
    Load(std::string(R"([{"name": "Base", "states": [
        {"name": "Start", "clip": "Loop1", "transitions": [{"to": "Reached", "duration": 0,
            "conditions": [{"parameter": ")") + c.param + R"(", "mode": ")" + c.mode + R"(", "threshold": )" + threshold +
         R"(}]}]},
        {"name": "Reached", "clip": "Loop1"}]}])");
    int id = P(c.param);
    // The setter is picked by the type the machine reports, so a table row needs only the
    // parameter's name and a float value.
    switch (sm.ParameterType(id)) {
        case AnimParamType::Float: sm.SetFloat(id, c.value); break;
        case AnimParamType::Int: sm.SetInteger(id, int(c.value)); break;
        case AnimParamType::Bool: sm.SetBool(id, c.value != 0.0f); break;
        case AnimParamType::Trigger: if (c.value != 0.0f) sm.SetTrigger(id); break;
    }
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), c.reached ? "Reached" : "Start");
}

// The rows where value and threshold are equal pin down that Greater and Less are strict: 0.5 is
// neither greater nor less than 0.5. The float Equals rows use 2.0, which survives the trip
// through decimal text exactly. The bool and trigger modes take no threshold, so it is 0 there.
INSTANTIATE_TEST_SUITE_P(Modes, ConditionTable,
                         ::testing::Values(ConditionCase{"f", "Greater", 0.5f, 0.6f, true},
                                           ConditionCase{"f", "Greater", 0.5f, 0.5f, false},
                                           ConditionCase{"f", "Less", 0.5f, 0.4f, true},
                                           ConditionCase{"f", "Less", 0.5f, 0.5f, false},
                                           ConditionCase{"f", "Equals", 2.0f, 2.0f, true},
                                           ConditionCase{"f", "NotEqual", 2.0f, 2.0f, false},
                                           ConditionCase{"i", "Greater", 3, 4, true},
                                           ConditionCase{"i", "Greater", 3, 3, false},
                                           ConditionCase{"i", "Less", 3, 2, true},
                                           ConditionCase{"i", "Less", 3, 3, false},
                                           ConditionCase{"i", "Equals", 3, 3, true},
                                           ConditionCase{"i", "Equals", 3, 2, false},
                                           ConditionCase{"i", "NotEqual", 3, 2, true},
                                           ConditionCase{"i", "NotEqual", 3, 3, false},
                                           ConditionCase{"b", "If", 0, 1, true},
                                           ConditionCase{"b", "If", 0, 0, false},
                                           ConditionCase{"b", "IfNot", 0, 0, true},
                                           ConditionCase{"b", "IfNot", 0, 1, false},
                                           ConditionCase{"t", "If", 0, 1, true},
                                           ConditionCase{"t", "If", 0, 0, false}));

TEST_F(StateMachineTest, AllConditionsOfATransitionMustHold) {
    Load(R"([{"name": "Base", "states": [
        {"name": "Start", "clip": "Loop1", "transitions": [{"to": "Reached", "duration": 0, "conditions": [
            {"parameter": "f", "mode": "Greater", "threshold": 1}, {"parameter": "b", "mode": "If"}]}]},
        {"name": "Reached", "clip": "Loop1"}]}])");
    // Only the first condition holds now, 2 > 1, while b is still false, so the machine has to
    // stay in Start.
    sm.SetFloat(P("f"), 2.0f);
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "Start");
    sm.SetBool(P("b"), true);
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "Reached");
}

TEST_F(StateMachineTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Load(R"([{"name": "Base", "states": [
        {"name": "A", "clip": "Loop1", "transitions": [{"to": "B", "duration": 0,
            "conditions": [{"parameter": "t", "mode": "If"}]}]},
        {"name": "B", "clip": "Loop1", "transitions": [{"to": "A", "duration": 0,
            "conditions": [{"parameter": "b", "mode": "If"}]}]}]}])");
    sm.SetTrigger(P("t"));
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "B");
    // GetBool also works on a trigger and tells whether it is still pending.
    EXPECT_FALSE(sm.GetBool(P("t")));
    sm.SetBool(P("b"), true);
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "A");
    // With b left on, a wrongly surviving trigger could go unnoticed, because B would send the
    // machine back to A. Turning b off makes any move to B stick.
    sm.SetBool(P("b"), false);
    for (int i = 0; i < 5; ++i) sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "A") << "a consumed trigger must not fire again";
}

TEST_F(StateMachineTest, UnusedTriggerWaitsUntilATransitionTakesIt) {
    Load(R"([{"name": "Base", "states": [
        {"name": "A", "clip": "Loop1", "transitions": [{"to": "B", "duration": 0,
            "conditions": [{"parameter": "b", "mode": "If"}]}]},
        {"name": "B", "clip": "Loop1", "transitions": [{"to": "C", "duration": 0,
            "conditions": [{"parameter": "t", "mode": "If"}]}]},
        {"name": "C", "clip": "Loop1"}]}])");
    // State A has no transition that reads t, so the trigger must stay pending through the updates
    // spent there.
    sm.SetTrigger(P("t"));
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(sm.GetBool(P("t")));
    sm.SetBool(P("b"), true);
    // One Update takes one transition on a layer: the machine stops in B even though the pending
    // trigger would already allow the step to C.
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "B");
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "C");
    EXPECT_FALSE(sm.GetBool(P("t")));
}

TEST_F(StateMachineTest, ResetTriggerCancelsIt) {
    Load(R"([{"name": "Base", "states": [
        {"name": "A", "clip": "Loop1", "transitions": [{"to": "B", "duration": 0,
            "conditions": [{"parameter": "t", "mode": "If"}]}]},
        {"name": "B", "clip": "Loop1"}]}])");
    sm.SetTrigger(P("t"));
    // No Update runs between setting and resetting, so the machine never sees the trigger.
    sm.ResetTrigger(P("t"));
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "A");
}

TEST_F(StateMachineTest, AnyStateTransitionFiresOnceAndNotIntoItself) {
    Load(R"([{"name": "Base", "states": [
        {"name": "Ride", "clip": "Loop1"},
        {"name": "Kick", "clip": "Once1", "transitions": [{"to": "Ride", "exitTime": 1, "duration": 0}]}],
        "anyState": [{"to": "Kick", "duration": 0, "conditions": [{"parameter": "b", "mode": "If"}]}]}])");
    sm.SetBool(P("b"), true);
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "Kick");
    // Kick was entered at time 0, and 50 steps of 0.01 s bring it to 0.5. A restart on each step,
    // with b still held, would keep the time near 0.
    for (int i = 0; i < 50; ++i) sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "Kick") << "held bool must not restart the state";
    EXPECT_NEAR(sm.layer(0).time, 0.5f, 1e-3f);
}

TEST_F(StateMachineTest, ExitTimeWaitsForTheClipEnd) {
    Load(R"([{"name": "Base", "states": [
        {"name": "Once", "clip": "Once1", "transitions": [{"to": "Next", "exitTime": 1, "duration": 0}]},
        {"name": "Next", "clip": "Loop1"}]}])");
    // The two steps add up to 0.9, short of the exit time of 1, and the third takes the time to
    // 1.05 and past it.
    sm.Update(0.6f, nullptr);
    sm.Update(0.3f, nullptr);
    EXPECT_EQ(Current(), "Once");
    EXPECT_NEAR(sm.layer(0).time, 0.9f, 1e-5f);
    sm.Update(0.15f, nullptr);
    EXPECT_EQ(Current(), "Next");
}

TEST_F(StateMachineTest, ExitTimeOnALoopIsCaughtWhenAStepWrapsPastIt) {
    Load(R"([{"name": "Base", "states": [
        {"name": "Cycle", "clip": "Loop1", "transitions": [{"to": "Next", "exitTime": 0.9, "duration": 0,
            "conditions": [{"parameter": "b", "mode": "If"}]}]},
        {"name": "Next", "clip": "Loop1"}]}])");
    // The exit time of 0.9 is not reached in this step, and b is turned on only afterwards, so
    // both requirements are still open at first.
    sm.Update(0.5f, nullptr);
    sm.SetBool(P("b"), true);
    sm.Update(0.2f, nullptr);  // 0.7: before the exit time
    EXPECT_EQ(Current(), "Cycle");
    // After the wrap the time in the loop is 0.05, which is below 0.9. Comparing only the new time
    // with the exit time would miss the crossing, so the whole step has to be considered.
    sm.Update(0.35f, nullptr);  // 1.05: wrapped over 0.9
    EXPECT_EQ(Current(), "Next");
}

TEST_F(StateMachineTest, CrossFadeKeepsSourceAsCurrentUntilItEnds) {
    Load(R"([{"name": "Base", "states": [
        {"name": "A", "clip": "Loop1", "transitions": [{"to": "B", "duration": 0.2,
            "conditions": [{"parameter": "b", "mode": "If"}]}]},
        {"name": "B", "clip": "Loop1"}]}])");
    sm.SetBool(P("b"), true);
    // This Update only starts the fade. Its 0.01 s does not count towards it, which is why the
    // next step of 0.1 s gives exactly half of the 0.2 s duration.
    sm.Update(0.01f, nullptr);
    EXPECT_EQ(Current(), "A");
    ASSERT_TRUE(sm.layer(0).inTransition());
    sm.Update(0.1f, nullptr);
    EXPECT_NEAR(sm.layer(0).fadeWeight(), 0.5f, 1e-5f);
    EXPECT_EQ(Current(), "A");
    // The fade has now run for 0.1 + 0.11 = 0.21 s, longer than its 0.2 s, so B takes over as the
    // current state. B's own time is also 0.21, because it started together with the fade and is
    // not reset at the end.
    sm.Update(0.11f, nullptr);
    EXPECT_EQ(Current(), "B");
    EXPECT_FALSE(sm.layer(0).inTransition());
    EXPECT_NEAR(sm.layer(0).time, 0.21f, 1e-5f) << "the destination ran during the fade";
}

TEST_F(StateMachineTest, SpeedParameterAndTimeParameterDriveNormalizedTime) {
    // The same parameter is used in two ways. On the first layer it multiplies the speed, so 2 *
    // 0.25 gives 0.5 of the clip after one second. On the second it is the normalized time itself,
    // 0.25 whatever the step.
    Load(R"([{"name": "Base", "states": [
        {"name": "Fast", "clip": "Loop1", "speed": 2, "speedParameter": "f"}]},
        {"name": "Jump", "states": [{"name": "Arc", "clip": "Once1", "timeParameter": "f"}]}])");
    sm.SetFloat(P("f"), 0.25f);
    sm.Update(1.0f, nullptr);
    EXPECT_NEAR(sm.layer(0).time, 0.5f, 1e-5f);
    EXPECT_NEAR(sm.layer(1).time, 0.25f, 1e-5f);
}

TEST_F(StateMachineTest, LayersRunIndependently) {
    // The second layer idles in a state without a clip and returns to it when BeHit ends. Its
    // weight starts at 0 and is then changed from code.
    Load(R"([{"name": "Base", "states": [{"name": "Ride", "clip": "Loop1"}]},
             {"name": "Hit", "weight": 0, "states": [
                {"name": "Null", "transitions": [{"to": "BeHit", "duration": 0, "conditions": [{"parameter": "t", "mode": "If"}]}]},
                {"name": "BeHit", "clip": "Once1", "transitions": [{"to": "Null", "exitTime": 1, "duration": 0}]}]}])");
    EXPECT_FLOAT_EQ(sm.layer(1).weight, 0.0f);
    sm.SetLayerWeight(1, 1.0f);
    sm.SetTrigger(P("t"));
    // The trigger belongs to a transition on layer 1 alone, so layer 0 must not move.
    sm.Update(0.5f, nullptr);
    EXPECT_EQ(Current(0), "Ride");
    EXPECT_EQ(Current(1), "BeHit");
    // BeHit started at time 0 in the previous Update, so a full second takes it exactly to its
    // exit time of 1.
    sm.Update(1.0f, nullptr);
    EXPECT_EQ(Current(1), "Null");
    sm.SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(sm.layer(1).weight, 1.0f) << "weights are clamped";
}

TEST_F(StateMachineTest, BlendPicksTheTwoMotionsAroundTheValue) {
    clips.Add("Left", EmptyClip(1.0f, true));
    clips.Add("Right", EmptyClip(3.0f, true));
    Load(R"([{"name": "Base", "states": [{"name": "Lean", "blend": {"parameter": "f", "motions": [
        {"clip": "Left", "threshold": -1}, {"clip": "Loop1", "threshold": 0}, {"clip": "Right", "threshold": 1}]}}]}])");
    // The expected motion indices, the weight of the second motion and the resulting state length;
    // second is -1 when a single motion plays alone.
    struct Case { float v; int first, second; float w; float length; };
    // Values beyond the outer thresholds use the end motion alone: -2 gives Left and 5 gives Right
    // with its length of 3. At 0.25 the value lies between motions 1 and 2, so the second weighs
    // 0.25 and the length is 0.75 * 1 + 0.25 * 3 = 1.5.
    for (Case c : {Case{-2, 0, -1, 0, 1}, Case{-0.5f, 0, 1, 0.5f, 1}, Case{0.25f, 1, 2, 0.25f, 1.5f}, Case{5, 2, -1, 0, 3}}) {
        SCOPED_TRACE(c.v);
        sm.SetFloat(P("f"), c.v);
        // Read without an Update: the mix follows the parameter's present value directly.
        MotionMix m = sm.Mix(0, 0);
        EXPECT_EQ(m.first, c.first);
        EXPECT_EQ(m.second, c.second);
        EXPECT_NEAR(m.secondWeight, c.w, 1e-5f);
        EXPECT_NEAR(sm.StateLength(0, 0), c.length, 1e-5f);
    }
}

TEST_F(StateMachineTest, WrongParameterIdsAndTypesAreIgnored) {
    Load(R"([{"name": "Base", "states": [{"name": "A", "clip": "Loop1"}]}])");
    // A float written to an int parameter is dropped, not converted, so i stays 0. The ids -1 and
    // 99 lie outside the four parameters and must have no effect.
    sm.SetFloat(P("i"), 3.0f);
    sm.SetBool(-1, true);
    sm.SetInteger(99, 1);
    EXPECT_EQ(sm.GetInteger(P("i")), 0);
    EXPECT_FLOAT_EQ(sm.GetFloat(P("i")), 0.0f);
    EXPECT_FALSE(sm.GetBool(-1));
}

}  // namespace
}  // namespace kr
