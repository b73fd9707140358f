/*
 * Checks delayed calls, repeating calls, coroutines and frame times against simulated frames. A
 * test starts work on a Recorder component, advances the clock with Step, whose default frame is
 * 1/60 s, and compares counters that the callbacks hold by reference. Between steps it changes the
 * time scale or the owner's state, to show which work pauses, ends or carries on.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"
#include "recorder.h"

namespace kr::test {
namespace {

class SchedulingTest : public EngineTest {
protected:
    // Built on first use, so a test that only reads the clock makes no object. The pointer is not
    // cleared when the object is destroyed, so don't call this after that.
    Recorder* owner() {
        if (!owner_) owner_ = GameObject::Create("owner")->AddComponent<Recorder>();
        return owner_;
    }
    Recorder* owner_ = nullptr;
};

TEST_F(SchedulingTest, InvokeFiresOnceAfterItsGameTime) {
    int fired = 0;
    owner()->Invoke("Shot", 0.5f, [&] { ++fired; });
    EXPECT_TRUE(owner()->IsInvoking("Shot"));
    Step(29);  // 0.483 s
    EXPECT_EQ(fired, 0);
    // 31 frames make 0.517 s, just past the 0.5 s delay.
    Step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(owner()->IsInvoking("Shot"));
    Step(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulingTest, CancelInvokeByNameLeavesOthers) {
    int a = 0, b = 0;
    owner()->Invoke("A", 0.1f, [&] { ++a; });
    owner()->Invoke("B", 0.1f, [&] { ++b; });
    owner()->CancelInvoke("A");
    EXPECT_FALSE(owner()->IsInvoking("A"));
    EXPECT_TRUE(owner()->IsInvoking("B"));
    Step(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulingTest, InvokeStopsWithTheTimeScaleAndDiesWithItsOwner) {
    int fired = 0;
    owner()->Invoke("X", 0.2f, [&] { ++fired; });
    Time::setTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(fired, 0);
    Time::setTimeScale(1.0f);
    Object::Destroy(owner()->gameObject());
    // 0.5 s of running time, well past the 0.2 s delay, so a call that outlived its owner would
    // show here.
    Step(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulingTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
    int fired = 0;
    owner()->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++fired; });
    Step(60);  // one second: at 0, 0.25, 0.5, 0.75 and 1.0 (within rounding)
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 5);
    owner()->CancelInvoke();
    int after = fired;
    Step(60);
    EXPECT_EQ(fired, after);
}

// Counts before it waits, so the first count needs no frame. The reference lives across the waits:
// the counter must outlast the routine.
Routine CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await NextFrame{};
    }
}

TEST_F(SchedulingTest, RoutineRunsAtOnceThenOncePerFrame) {
    int counter = 0;
    owner()->StartRoutine(CountFrames(counter, 3));
    EXPECT_EQ(counter, 1);  // ran up to its first wait
    Step();
    EXPECT_EQ(counter, 2);
    Step(5);
    EXPECT_EQ(counter, 3);
}

Routine WaitThen(bool& done, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    done = true;
}

TEST_F(SchedulingTest, RealtimeWaitsIgnoreTheTimeScale) {
    bool game = false, real = false;
    owner()->StartRoutine(WaitThen(game, 0.5f, false));
    owner()->StartRoutine(WaitThen(real, 0.5f, true));
    Time::setTimeScale(0.0f);
    // 0.667 s of real time but no game time, so just the realtime wait runs out.
    Step(40);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(SchedulingTest, RoutinesStopWhenTheObjectIsDeactivated) {
    int counter = 0;
    owner()->StartRoutine(CountFrames(counter, 100));
    Step(2);
    owner()->gameObject()->SetActive(false);
    owner()->gameObject()->SetActive(true);
    // Read after reactivation, so the check shows that the stopped routine does not resume.
    int at = counter;
    Step(5);
    EXPECT_EQ(counter, at);
}

TEST_F(SchedulingTest, DeltaTimeIsCappedAndScaled) {
    Step(1, 2.0f);  // a long hitch
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    Time::setTimeScale(0.5f);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Smoothed time moves toward the frame time instead of jumping.
    float s = Time::smoothDeltaTime();
    // The capped long frame still weighs in the average, which keeps it above the latest 0.05.
    EXPECT_GT(s, 0.05f);
}

}  // namespace
}  // namespace kr::test
