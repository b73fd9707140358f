/*
 * Checks how AnimLibrary turns controller and clip JSON into definitions and how it words its
 * errors. Most tests first create a ScratchAnimDir, which makes a temporary folder the library's
 * root for as long as it lives, then write files there and load them by name. One test follows a
 * complete controller field by field, and two tables feed in faulty files and look for the file
 * and JSON path in the message. The remaining tests cover a missing file, refused names and a
 * retry after a failure.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_library.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

using animtest::ScratchAnimDir;

// A clip that must load. It has one rotation key given as euler angles and one as a quaternion, so
// both forms are parsed, and its event carries a string, a float and an int. The last key lies
// exactly at the length of 1, which is allowed.
const char* kGoodClip = R"({"length": 1, "loop": true,
    "curves": [{"bone": "Hips/Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1, "quat": [0, 0, 0, 1]}]}],
    "events": [{"time": 0.5, "name": "Step", "string": "L", "float": 2.5, "int": 3}]})";

TEST(ControllerLoader, LoadsAControllerWithItsClipsAndParameters) {
    ScratchAnimDir dir;
    dir.Clip("Walk", kGoodClip);
    dir.Controller("Figure", R"({
      "parameters": [{"name": "speed", "type": "float", "default": 1.5}, {"name": "mirror", "type": "bool", "default": true},
                     {"name": "count", "type": "int", "default": 4}, {"name": "kick", "type": "trigger"}],
      "limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"]},
      "layers": [{"name": "Base", "defaultState": "Walk", "states": [
          {"name": "Idle", "clip": "Walk", "loop": false},
          {"name": "Walk", "clip": "Walk", "speed": 2, "speedParameter": "speed", "mirrorParameter": "mirror",
           "transitions": [{"to": "Idle", "duration": 0.25, "exitTime": 0.75, "offset": 0.1,
                            "conditions": [{"parameter": "count", "mode": "Equals", "threshold": 2}]}]}],
        "anyState": [{"to": "Idle", "canTransitionToSelf": true, "conditions": [{"parameter": "kick", "mode": "If"}]}]},
        {"name": "Upper", "weight": 0.5, "mask": ["Chest"], "states": [{"name": "Empty"}]}]})");
    std::string error;
    auto c = AnimLibrary::Get().LoadController("Figure", error);
    // Asserted rather than expected, because the lines below dereference c; the size assertions
    // guard the indexing in the same way.
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 1.5f);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_EQ(c->parameters[2].defaultInt, 4);
    ASSERT_EQ(c->layers.size(), 2u);
    const AnimLayerDef& base = c->layers[0];
    // State names become indices. Walk is listed second, so the default is 1, which a loader that
    // ignored defaultState and took the first state would miss.
    EXPECT_EQ(base.defaultState, 1);
    const AnimStateDef& walk = base.states[1];
    EXPECT_TRUE(walk.loop) << "loop comes from the clip";
    EXPECT_FALSE(base.states[0].loop) << "a state may override it";
    // Parameter names become indices into the parameters list too: speed is 0 and mirror is 1.
    EXPECT_EQ(walk.speedParameter, 0);
    EXPECT_EQ(walk.mirrorParameter, 1);
    ASSERT_EQ(walk.transitions.size(), 1u);
    const AnimTransition& t = walk.transitions[0];
    // The target Idle is the first state in the same layer, hence 0.
    EXPECT_EQ(t.to, 0);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.75f);
    EXPECT_FLOAT_EQ(t.duration, 0.25f);
    EXPECT_FLOAT_EQ(t.offset, 0.1f);
    ASSERT_EQ(t.conditions.size(), 1u);
    EXPECT_EQ(t.conditions[0].mode, ConditionMode::Equals);
    // The parameter is an int, yet the threshold of its condition is held as a float.
    EXPECT_FLOAT_EQ(t.conditions[0].threshold, 2.0f);
    // These transitions belong to the layer, not to one of its states.
    EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);
    // This layer names no defaultState and its state has no clip, so the successful load also
    // shows that both may be left out.
    EXPECT_EQ(c->layers[1].mask, std::vector<std::string>{"Chest"});
    EXPECT_FLOAT_EQ(c->layers[1].weight, 0.5f);
    // The limb lists three bones in order from the upper arm to the hand, so the middle one is the
    // second.
    EXPECT_EQ(c->limbs[0].middle, "LowerArm_L");
    // Compares the clip pointers, not their contents: Idle and Walk both name the clip "Walk" and
    // must share one object.
    EXPECT_EQ(walk.motions[0].clip, base.states[0].motions[0].clip) << "a clip is loaded once";
    const AnimClip& clip = *walk.motions[0].clip;
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].stringParam, "L");
    EXPECT_FLOAT_EQ(clip.events[0].floatParam, 2.5f);
    EXPECT_EQ(clip.events[0].intParam, 3);
    // Must be the very same object as c; an equal controller parsed a second time would fail.
    EXPECT_EQ(AnimLibrary::Get().LoadController("Figure", error), c) << "cached";
}

// One row of the table. The json text becomes Bad.controller.json, and what serves only to label a
// failure.
struct BadController {
    const char* what;
    const char* json;
    const char* expect;  // JSON path and problem in the error
};

class ControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerErrors, NameTheFileAndTheJsonPath) {
    const BadController& c = GetParam();
    ScratchAnimDir dir;
    // A valid Walk lets the rows that use it fail for their own fault and not for a missing clip.
    dir.Clip("Walk", kGoodClip);
    // The second key, at 0.2, comes before the first, at 0.5, so the error must point at rotation
    // key 1, counting from 0.
    dir.Clip("Broken", R"({"curves": [{"bone": "Arm", "rotation": [{"t": 0.5, "euler": [0, 0, 0]}, {"t": 0.2, "euler": [1, 0, 0]}]}]})");
    dir.Controller("Bad", c.json);
    std::string error;
    EXPECT_FALSE(AnimLibrary::Get().LoadController("Bad", error));
    // The message must name the controller file even when the fault lies in a clip; the row with
    // the clip "Broken" then looks for the clip's file name as well.
    EXPECT_NE(error.find(dir.path() + "/Bad.controller.json: "), std::string::npos) << error;
    // Searched for anywhere in the message, so a row may give just the tail of a long path, such
    // as "/conditions/0/mode: ...".
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << "\n" << error;
}

// Wraps a list of states in a one-layer controller. It relies on the joining of adjacent string
// literals, so the argument must be a literal, not a variable. The argument {"name": 5} gives
// {"layers": [{"name": "Base", "states": [{"name": 5}]}]}.
#define LAYER(states) R"({"layers": [{"name": "Base", "states": [)" states R"(]}]})"

// Indices in the paths count from 0, so "/layers/0/states/1/name" is the second state. Some rows,
// such as the misspelt key and the unknown limb, also have empty layers, which is an error in its
// own row; they pass only if the message names the fault they are about.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerErrors,
    ::testing::Values(
        BadController{"not JSON", R"({"layers": [)", "malformed JSON"},
        BadController{"number too large for a double", R"({"layers": [{"name": "Base", "weight": -1e999}]})",
                      "malformed JSON: /layers/0/weight: number overflow parsing '-1e999'"},
        BadController{"no layers", R"({"parameters": []})", "/layers: missing"},
        BadController{"misspelt key", R"({"layers": [], "paramters": []})", "/paramters: unknown key"},
        BadController{"empty layers", R"({"layers": []})", "/layers: a controller needs at least one layer"},
        BadController{"state name not a string", LAYER(R"({"name": 5})"), "/layers/0/states/0/name: expected a string"},
        BadController{"unknown clip", LAYER(R"({"name": "A", "clip": "Nope"})"),
                      "/layers/0/states/0/clip: clip \"Nope\" did not load"},
        BadController{"clip error is passed on with the clip's file", LAYER(R"({"name": "A", "clip": "Broken"})"),
                      "Broken.clip.json: /curves/0/rotation/1/t: keys must be in time order"},
        BadController{"transition to a missing state",
                      LAYER(R"({"name": "A", "clip": "Walk", "transitions": [{"to": "B", "exitTime": 1}]})"),
                      "/layers/0/states/0/transitions/0/to: no state named \"B\""},
        BadController{"transition that never waits",
                      LAYER(R"({"name": "A", "clip": "Walk", "transitions": [{"to": "A"}]})"),
                      "/layers/0/states/0/transitions/0: a transition needs conditions or an exitTime"},
        BadController{"unknown parameter in a condition",
                      LAYER(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})"),
                      "/layers/0/states/0/transitions/0/conditions/0/parameter: unknown parameter \"x\""},
        BadController{"If on a float",
                      R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"name": "Base", "states": [
                          {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "If"}]}]}]}]})",
                      "/conditions/0/mode: If and IfNot test bool or trigger parameters"},
        BadController{"unknown mode",
                      R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"name": "Base", "states": [
                          {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "Bigger", "threshold": 1}]}]}]}]})",
                      "/conditions/0/mode: unknown condition mode \"Bigger\""},
        BadController{"unknown parameter type", R"({"parameters": [{"name": "f", "type": "double"}], "layers": []})",
                      "/parameters/0/type: unknown parameter type \"double\""},
        BadController{"duplicate parameter",
                      R"({"parameters": [{"name": "f", "type": "float"}, {"name": "f", "type": "bool"}], "layers": []})",
                      "/parameters/1/name: parameter \"f\" is declared twice"},
        BadController{"duplicate state", LAYER(R"({"name": "A"}, {"name": "A"})"),
                      "/layers/0/states/1/name: state \"A\" is declared twice"},
        BadController{"weight out of range", R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "A"}]}]})",
                      "/layers/0/weight: weight must be in [0, 1]"},
        BadController{"mirror parameter of the wrong type",
                      R"({"parameters": [{"name": "m", "type": "float"}], "layers": [{"name": "Base", "states": [
                          {"name": "A", "mirrorParameter": "m"}]}]})",
                      "/layers/0/states/0/mirrorParameter: parameter \"m\" must be a bool"},
        BadController{"unknown limb", R"({"limbs": {"Tail": ["a", "b", "c"]}, "layers": []})",
                      "/limbs/Tail: unknown limb"},
        BadController{"default state missing", R"({"layers": [{"name": "Base", "defaultState": "Z", "states": [{"name": "A"}]}]})",
                      "/layers/0/defaultState: no state named \"Z\""}));

// One row of the clip table; expect is the text that must come right after the file name.
struct BadClip {
    const char* json;
    const char* expect;
};

class ClipErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipErrors, NameTheFileAndTheJsonPath) {
    ScratchAnimDir dir;
    dir.Clip("C", GetParam().json);
    std::string error;
    // Loads the clip directly, with no controller involved, so the message starts from the clip's
    // own file.
    EXPECT_FALSE(AnimLibrary::Get().LoadClip("C", error));
    // Stricter than the controller check: path and expected text are searched as one string, so
    // nothing may stand between them. The end may be cut short, as in "a rotation key needs".
    EXPECT_NE(error.find(dir.path() + "/clips/C.clip.json: " + GetParam().expect), std::string::npos) << error;
}

// The number rows probe different limits. 1e999 does not fit a double and fails while the JSON is
// parsed; 1e300 does fit, so it gets past parsing and is refused as a length. 4294967296 is 2 to
// the power of 32, one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipErrors,
    ::testing::Values(
        BadClip{R"({"curves": [{"bone": "A"}]})", "/curves/0: a curve needs \"rotation\" or \"position\" keys"},
        BadClip{R"({"curves": [{"bone": "A", "rotation": [{"t": 0}]}]})", "/curves/0/rotation/0: a rotation key needs"},
        BadClip{R"({"curves": [{"bone": "A", "rotation": [{"t": 0, "quat": [0, 0, 0, 0]}]}]})",
                "/curves/0/rotation/0/quat: quaternion has zero length"},
        BadClip{R"({"curves": [{"bone": "A", "position": [{"t": 0, "pos": [1, 2]}]}]})",
                "/curves/0/position/0/pos: expected [x, y, z]"},
        BadClip{R"({"length": 0.5, "curves": [{"bone": "A", "position": [{"t": 1, "pos": [1, 2, 3]}]}]})",
                "/length: length is shorter than the last key"},
        BadClip{R"({"length": 1, "events": [{"time": 2, "name": "Hit"}]})", "/events/0/time: event time is outside the clip"},
        BadClip{R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0/name: missing"},
        BadClip{R"({"length": 1e999})", "malformed JSON: /length: number overflow parsing '1e999'"},
        BadClip{R"({"length": 1e300})", "/length: number out of range"},
        BadClip{R"({"length": 1, "events": [{"time": 0.5, "name": "Hit", "int": 4294967296}]})",
                "/events/0/int: integer out of range"},
        BadClip{R"({"curves": [{"bone": "A", "position": [{"t": 0, "pos": [0, 0, 0]}]}, {"bone": "A", "position": [{"t": 0, "pos": [0, 0, 0]}]}]})",
                "/curves/1/bone: bone \"A\" has two curves"}));

TEST(ControllerLoader, MissingFileIsAnErrorNamingIt) {
    ScratchAnimDir dir;
    std::string error;
    EXPECT_FALSE(AnimLibrary::Get().LoadController("Nowhere", error));
    // Compares the whole message: with no document to point into, it holds the file and the reason
    // but no JSON path.
    EXPECT_EQ(error, dir.path() + "/Nowhere.controller.json: cannot open file");
}

TEST(ControllerLoader, NamesThatLeaveTheAssetFolderAreRefused) {
    // The names cover a step to the parent folder, an absolute path, an empty segment, a "."
    // segment, a forbidden character and the empty name.
    for (const char* name : {"../secret", "/etc/passwd", "a//b", "a/./b", "x;rm", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AnimLibrary::IsSafeName(name));
        // Declared inside the loop so that a message left by an earlier name cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(AnimLibrary::Get().LoadController(name, error));
        EXPECT_NE(error.find("is not a valid asset name"), std::string::npos);
    }
    // The counterpart: a subfolder, an underscore, digits and a dot within a name must stay
    // allowed.
    EXPECT_TRUE(AnimLibrary::IsSafeName("Rider/Ride_01.v2"));
}

TEST(ControllerLoader, FailuresAreNotCachedSoAFixedFileLoads) {
    ScratchAnimDir dir;
    std::string error;
    // If this failure were remembered under the name, the second load would fail too, although the
    // file exists by then.
    EXPECT_FALSE(AnimLibrary::Get().LoadController("Later", error));
    // About the smallest controller that loads: one layer with one state and no clip.
    dir.Controller("Later", R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})");
    EXPECT_TRUE(AnimLibrary::Get().LoadController("Later", error)) << error;
}

}  // namespace
}  // namespace kr
