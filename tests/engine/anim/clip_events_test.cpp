/*
 * Checks which clip events fire as playback time advances, first on a bare clip and then through a
 * running state machine. The table walks a clip along a list of times and counts the events met
 * between neighbouring times, covering one-shots, loops, large steps and reverse playback. The
 * state machine test records events with their layer while one state fades into a blend of two
 * clips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/anim_state_machine.h"
#include "engine/anim/clip_events.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

AnimClip ClipWithEvent(float length, bool loop, float at) {
    AnimClip c;
    c.length = length;
    c.loop = loop;
    AnimEvent e;
    e.time = at;
    e.name = "Hit";
    c.events.push_back(e);
    return c;
}

struct PassCase {
    const char* what;
    bool loop;
    float eventAt;
    std::vector<float> steps;  // running clip time after each step, from 0
    int fired;
};

class EventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(EventPasses, FireOncePerPass) {
    const PassCase& c = GetParam();
    AnimClip clip = ClipWithEvent(1.0f, c.loop, c.eventAt);
    int fired = 0;
    float from = 0.0f;
    // Each step starts where the last one ended, so landing exactly on an event must not count it
    // twice: 0.4 to 0.5 and 0.5 to 0.6 together give one.
    for (float to : c.steps) {
        ForEachEventPassed(clip, from, to, c.loop, [&](const AnimEvent&) { ++fired; });
        from = to;
    }
    EXPECT_EQ(fired, c.fired) << c.what;
}

// Looping times run on past the length: 0 to 3.2 passes 0.5, 1.5 and 2.5, giving three. Backwards,
// -0.2 to -0.7 passes -0.5, the same event one pass earlier.
INSTANTIATE_TEST_SUITE_P(
    Table, EventPasses,
    ::testing::Values(PassCase{"small steps over the time", false, 0.5f, {0.2f, 0.4f, 0.5f, 0.6f, 0.8f}, 1},
                      PassCase{"one step jumps over it", false, 0.5f, {0.1f, 0.9f}, 1},
                      PassCase{"not reached yet", false, 0.5f, {0.1f, 0.49f}, 0},
                      PassCase{"an event at 0 fires on the first step", false, 0.0f, {0.1f, 0.2f}, 1},
                      PassCase{"end event of a one-shot fires on arrival", false, 1.0f, {0.5f, 1.0f, 1.0f}, 1},
                      PassCase{"end event of a one-shot after overshoot", false, 1.0f, {0.5f, 1.3f, 1.6f}, 1},
                      PassCase{"a loop fires it each pass", true, 0.5f, {0.4f, 0.6f, 1.4f, 1.6f, 2.4f}, 2},
                      PassCase{"a loop wraps over it", true, 0.05f, {0.03f, 0.9f, 1.1f}, 2},
                      PassCase{"one step over three loops", true, 0.5f, {3.2f}, 3},
                      PassCase{"backwards playback", true, 0.5f, {-0.2f, -0.7f}, 1}));

class RecordingSink : public AnimEventSink {
public:
    void OnAnimEvent(const AnimEvent& e, int layer) override { log.push_back(e.name + "@" + std::to_string(layer)); }
    std::vector<std::string> log;
};

TEST(StateMachineEvents, CrossFadeFiresEventsOfBothStatesAndBlendOnlyTheLeadingMotion) {
    animtest::ClipSet clips;
    clips.Add("A", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "name": "FromA"}]})");
    clips.Add("B", R"({"length": 1, "loop": true, "events": [{"time": 0.05, "name": "FromB"}]})");
    clips.Add("C", R"({"length": 1, "loop": true, "events": [{"time": 0.05, "name": "FromC"}]})");
    auto controller = clips.Controller(R"({"parameters": [{"name": "go", "type": "trigger"}, {"name": "x", "type": "float"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": "A", "transitions": [{"to": "Mix", "duration": 0.5, "conditions": [{"parameter": "go", "mode": "If"}]}]},
        {"name": "Mix", "blend": {"parameter": "x", "motions": [{"clip": "B", "threshold": 0}, {"clip": "C", "threshold": 1}]}}]}]})");
    AnimStateMachine sm;
    sm.Reset(controller);
    // 0.8 lies nearer C's threshold of 1 than B's 0, so B's event at the same time must stay
    // silent.
    sm.SetFloat(controller->FindParameter("x"), 0.8f);
    RecordingSink sink;
    sm.Update(0.3f, &sink);
    sm.SetTrigger(controller->FindParameter("go"));
    sm.Update(0.01f, &sink);   // fade starts at A's 0.31
    sm.Update(0.3f, &sink);    // A passes 0.5, Mix passes 0.05 (C leads at 0.8)
    // The order goes by state, not by time: C reaches 0.05 before A gets from 0.31 to 0.5, yet the
    // outgoing state's event is logged first.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"FromA@0", "FromC@0"}));
}

}  // namespace
}  // namespace kr
