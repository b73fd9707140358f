/*
 * Exercises the event bus, which maps an event id to handlers of three shapes: no argument, one
 * std::any, or two ints. Handlers append to a shared list of strings, so a single comparison
 * checks both which ones ran and in what order. The tests cover the append rules, the separation
 * of shapes and ids, and changes made while a send is running. The last ones cover the bus's
 * lifetime: finding it through Instance(), destroying it and copying it.
 */
#include "game/core/mvc_msg_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {
namespace {

class EventBusTest : public ::testing::Test {
protected:
    // A new engine and bus for each test, so handlers registered by one test cannot answer in
    // another.
    void SetUp() override {
        Engine::Init({});
        bus = GameObject::Create("UIRoot")->AddComponent<MVCMsgController>();
    }
    void TearDown() override { Engine::Shutdown(); }

    MVCMsgController* bus = nullptr;
    std::vector<std::string> calls;
};

// The register rules, as (first append, second append, expected calls of one send).
struct RegisterCase {
    bool firstAppend;
    bool secondAppend;
    std::vector<std::string> expected;
};

TEST_F(EventBusTest, RegisterRulesForEveryShape) {
    // Only the second flag changes the outcome. Without append, a handler is taken only if the id
    // has none of that shape yet: it neither replaces the first nor joins it. The first call meets
    // an empty id, so its flag makes no difference.
    const RegisterCase cases[] = {
        {false, false, {"first"}},
        {true, false, {"first"}},
        {false, true, {"first", "second"}},
        {true, true, {"first", "second"}},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstAppend) + "," + std::to_string(c.secondAppend));
        const EventID id = EventID::KVL7_UPDATE_HOME_TOP;

        calls.clear();
        // Clears all three shapes, so the later blocks of this round also start empty. Otherwise
        // the handlers of the previous round would still be there and answer too.
        bus->UnRegisterEvent(id);
        bus->RegisterEvent(id, [this] { calls.push_back("first"); }, c.firstAppend);
        bus->RegisterEvent(id, [this] { calls.push_back("second"); }, c.secondAppend);
        bus->SendMsg(id);
        EXPECT_EQ(calls, c.expected);

        calls.clear();
        bus->RegisterEvent(id, [this](const std::any&) { calls.push_back("first"); }, c.firstAppend);
        bus->RegisterEvent(id, [this](const std::any&) { calls.push_back("second"); }, c.secondAppend);
        // The arguments pick the shape: one std::any reaches the object handlers, two ints the int
        // pair handlers. The ones registered above for other shapes stay quiet.
        bus->SendEvent(id, std::any(1));
        EXPECT_EQ(calls, c.expected);

        calls.clear();
        bus->RegisterEvent(id, [this](int32_t, int32_t) { calls.push_back("first"); }, c.firstAppend);
        bus->RegisterEvent(id, [this](int32_t, int32_t) { calls.push_back("second"); }, c.secondAppend);
        bus->SendEvent(id, 1, 2);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EventBusTest, AppendedHandlersRunInRegistrationOrder) {
    for (int i = 0; i < 5; ++i)
        bus->RegisterEvent(EventID::KVL7_UPDATE_HOME_TOP, [this, i] { calls.push_back(std::to_string(i)); }, true);
    bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
    // The second send repeats the whole sequence, so handlers stay registered after they have run.
    bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "2", "3", "4", "0", "1", "2", "3", "4"}));
}

TEST_F(EventBusTest, ValuesReachTheirHandlers) {
    std::vector<bool> shown;
    int a = 0, b = 0;
    const void* result = nullptr;
    // any_cast needs the exact type that was sent: a bool sent as an int would throw
    // std::bad_any_cast.
    bus->RegisterEvent(EventID::RACING_SHOW_AIM, [&](const std::any& v) { shown.push_back(std::any_cast<bool>(v)); },
                       false);
    bus->RegisterEvent(EventID::GAME_OVER, [&](const std::any& v) { result = std::any_cast<const int*>(v); }, false);
    bus->RegisterEvent(EventID::GAME_UPDATE, [&](int32_t x, int32_t y) { a = x, b = y; }, false);
    // The const matters: its address is a const int*, the very type the GAME_OVER handler casts
    // to. An int* would not match.
    const int levelResult = 7;
    bus->SendEvent(EventID::RACING_SHOW_AIM, true);
    bus->SendEvent(EventID::RACING_SHOW_AIM, false);
    bus->SendEvent(EventID::GAME_OVER, &levelResult);
    bus->SendEvent(EventID::GAME_UPDATE, -3, 2147483647);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(result, &levelResult);
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 2147483647);
}

TEST_F(EventBusTest, ShapesAndIdsAreKeptApart) {
    bus->RegisterEvent(EventID::RACING_SHOW_TOP, [this](const std::any&) { calls.push_back("obj"); }, false);
    bus->RegisterEvent(EventID::RACING_SHOW_AIM, [this] { calls.push_back("aim"); }, false);
    // Collects log lines from here on, so the sends without a matching handler can be shown to
    // pass without a message.
    LogCapture capture;
    bus->SendMsg(EventID::RACING_SHOW_TOP);           // only an object handler exists
    bus->SendEvent(EventID::RACING_SHOW_TOP, 1, 2);   // nor an int-int one
    bus->SendMsg(EventID::RACING_WEAPON_COOL);        // nothing registered at all
    bus->SendEvent(EventID::RACING_WEAPON_COOL, std::any(true));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(capture.lines().empty());  // and nothing is reported
    bus->SendEvent(EventID::RACING_SHOW_TOP, std::any(false));
    bus->SendMsg(EventID::RACING_SHOW_AIM);
    EXPECT_EQ(calls, (std::vector<std::string>{"obj", "aim"}));
}

TEST_F(EventBusTest, UnRegisterRemovesEveryShapeUntilANewRegistration) {
    const EventID id = EventID::KVL7_UPDATE_HOME_TOP;
    bus->RegisterEvent(id, [this] { calls.push_back("none"); }, false);
    bus->RegisterEvent(id, [this](const std::any&) { calls.push_back("obj"); }, false);
    bus->RegisterEvent(id, [this](int32_t, int32_t) { calls.push_back("ints"); }, false);
    // Stays registered through the removal below, which must touch one id only.
    bus->RegisterEvent(EventID::GAME_OVER, [this] { calls.push_back("other id"); }, false);
    bus->UnRegisterEvent(id);
    bus->SendMsg(id);
    bus->SendEvent(id, std::any(1));
    bus->SendEvent(id, 1, 1);
    EXPECT_TRUE(calls.empty());
    // The counts cannot be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(bus->HandlerCount(id) + bus->ObjHandlerCount(id) + bus->IntIntHandlerCount(id), 0u);

    bus->RegisterEvent(id, [this] { calls.push_back("again"); }, false);  // a fresh entry
    bus->SendMsg(id);
    bus->SendMsg(EventID::GAME_OVER);
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "other id"}));
}

// A send works through the handlers present when it began. The second send runs "outer" and the
// first "late", while "outer" adds another "late", so a third send would run "late" twice.
TEST_F(EventBusTest, HandlerRegisteredDuringItsOwnSendRunsFromTheNextSend) {
    const EventID id = EventID::KVL7_UPDATE_HOME_TOP;
    bus->RegisterEvent(id,
                       [this, id] {
                           calls.push_back("outer");
                           bus->RegisterEvent(id, [this] { calls.push_back("late"); }, true);
                       },
                       true);
    bus->SendMsg(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    calls.clear();
    bus->SendMsg(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "late"}));
}

// A nested send is carried out at once, not queued: "top" lands between the two entries of the
// outer handler.
TEST_F(EventBusTest, HandlerMaySendAnotherEventInside) {
    bus->RegisterEvent(EventID::GAME_OVER,
                       [this] {
                           calls.push_back("over");
                           bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
                           calls.push_back("over done");
                       },
                       false);
    bus->RegisterEvent(EventID::KVL7_UPDATE_HOME_TOP, [this] { calls.push_back("top"); }, false);
    bus->SendMsg(EventID::GAME_OVER);
    EXPECT_EQ(calls, (std::vector<std::string>{"over", "top", "over done"}));
}

TEST_F(EventBusTest, InstanceFindsTheSceneBusAndForgetsItWhenDestroyed) {
    EXPECT_EQ(MVCMsgController::Instance(), bus);
    EXPECT_EQ(MVCMsgController::Instance(), bus);  // cached
    bus->RegisterEvent(EventID::KVL7_UPDATE_HOME_TOP, [this] { calls.push_back("old scene"); }, true);

    Object::Destroy(bus->gameObject());
    // Destruction is deferred, so a frame has to run before the bus is gone.
    Engine::Frame(1.0f / 60.0f);
    // The cached pointer must not outlive its bus. With no other bus in the scene, the answer is
    // null.
    EXPECT_EQ(MVCMsgController::Instance(), nullptr);

    MVCMsgController* next = GameObject::Create("NextUIRoot")->AddComponent<MVCMsgController>();
    EXPECT_EQ(MVCMsgController::Instance(), next);
    next->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);  // the old scene's handler went with its bus
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, DestroyClearsTheMaps) {
    bus->RegisterEvent(EventID::GAME_OVER, [this] { calls.push_back("x"); }, false);
    bus->RegisterEvent(EventID::GAME_OVER, [this](const std::any&) { calls.push_back("y"); }, false);
    // Called directly, so the bus object still exists and its counts can be read afterwards.
    bus->OnDestroy();
    EXPECT_EQ(bus->HandlerCount(EventID::GAME_OVER), 0u);
    EXPECT_EQ(bus->ObjHandlerCount(EventID::GAME_OVER), 0u);
}

TEST_F(EventBusTest, PrefabCopyStartsWithoutHandlers) {
    bus->RegisterEvent(EventID::GAME_OVER, [this] { calls.push_back("x"); }, false);
    // The original holds a handler at this point, so a count of zero shows that the copy
    // constructor leaves handlers behind.
    MVCMsgController copy(*bus);
    EXPECT_EQ(copy.HandlerCount(EventID::GAME_OVER), 0u);
}

}  // namespace
}  // namespace kr
