/*
 * Drives the engine frame by frame and compares the shared journal of hook calls with the order
 * and timing expected. Tests put recording components on objects, call Step, then read the
 * journal, clearing it between phases so that only the next step's hooks are seen. Handles show
 * when a destroyed object is really gone, and update counts show whether a component was skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine_fixture.h"
#include "recorder.h"

namespace kr::test {
namespace {

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is static and outlives the engine, so entries from an earlier test would
        // still be in it.
        Journal().clear();
    }
    static int IndexOf(const std::string& entry) {
        auto& j = Journal();
        auto it = std::find(j.begin(), j.end(), entry);
        return it == j.end() ? -1 : static_cast<int>(it - j.begin());
    }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    auto* g = GameObject::Create("A");
    g->AddComponent<Recorder>()->label = "a";
    // Awake and OnEnable run inside AddComponent, with the default label.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Journal().clear();
    Step(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Journal().clear();
    // Destroy only marks the object: it still gets Update and LateUpdate in this frame, and is
    // disabled and destroyed at the end of it. With a step of zero no game time passes, so
    // FixedUpdate does not appear.
    Object::Destroy(g);
    Step(1, 0.0f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Components that declare only some frame hooks, one of them through a base class.
class OnlyLate : public Component {
    KR_COMPONENT(OnlyLate)
    void LateUpdate() override { Journal().push_back(gameObject()->name() + ".LateUpdate"); }
};
class UpdatingBase : public Component {
public:
    void Update() override { Journal().push_back(gameObject()->name() + ".Update"); }
};
// Declares no hook itself; its hook mask must still show the Update it inherits, or the engine
// would have no reason to call it.
class InheritsUpdate final : public UpdatingBase {
    KR_COMPONENT(InheritsUpdate)
};

TEST_F(LifecycleTest, EachHookRunsForTheTypesThatDeclareItInEnableOrder) {
    auto* a = GameObject::Create("a");
    a->AddComponent<InheritsUpdate>();
    auto* b = GameObject::Create("b");
    b->AddComponent<OnlyLate>();
    auto* c = GameObject::Create("c");
    c->AddComponent<Recorder>()->label = "c";
    auto* inherited = a->GetComponent<InheritsUpdate>();
    EXPECT_EQ(inherited->frameHooks(), unsigned(kUpdateHook));
    EXPECT_EQ(b->GetComponent<OnlyLate>()->frameHooks(), unsigned(kLateUpdateHook));
    // This frame uses up the recorder's Start, so the journals compared below hold frame hooks
    // only.
    Step(1, 0.0f);
    Journal().clear();
    // Off and on again: a goes to the back of the order.
    inherited->setEnabled(false);
    Step(1, 0.0f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Update", "b.LateUpdate", "c.LateUpdate"}));
    Journal().clear();
    inherited->setEnabled(true);
    Step(1, 0.0f);
    Journal().clear();
    Step(1, 0.0f);
    // Before the switch a was enabled ahead of c; now it updates after c. The LateUpdate order of
    // b and c is untouched.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Update", "a.Update", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, LateUpdateRunsAfterEveryUpdate) {
    for (const char* name : {"x", "y", "z"}) GameObject::Create(name)->AddComponent<Recorder>()->label = name;
    Step(1, 0.0f);
    Journal().clear();
    Step(1, 0.0f);
    auto& j = Journal();
    ASSERT_EQ(j.size(), 6u);
    // Three recorders give six entries. If each object ran both its hooks in turn, the second
    // entry would be x.LateUpdate and fail here.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(j[i].ends_with(".Update")) << j[i];
    for (size_t i = 3; i < 6; ++i) EXPECT_TRUE(j[i].ends_with(".LateUpdate")) << j[i];
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->label = "s";
    Recorder* child = nullptr;
    spawner->onUpdate = [&](Recorder& self) {
        if (!child) {
            child = GameObject::Create("late")->AddComponent<Recorder>();
            child->label = "late";
        }
        self.onUpdate = nullptr;
    };
    Step(1);
    EXPECT_EQ(IndexOf("late.Start"), -1);
    EXPECT_EQ(IndexOf("late.Update"), -1);
    ASSERT_NE(IndexOf("r.Awake"), -1);  // awake at once, before its label was set
    Step(1);
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
    // One update after two frames: the frame that created the child did not count for it.
    EXPECT_EQ(child->updates, 1);
}

TEST_F(LifecycleTest, DestroyedObjectsHandleIsNullAfterTheFrame) {
    auto* g = GameObject::Create("doomed");
    auto* r = g->AddComponent<Recorder>();
    // The raw pointers g and r must not be used once the frame has destroyed their objects;
    // handles can still be asked and then answer null. The component's handle empties along with
    // its object's.
    Handle<GameObject> hg = g;
    Handle<Recorder> hr = r;
    Object::Destroy(g);
    EXPECT_TRUE(hg);  // still there until the end of the frame
    EXPECT_TRUE(hg->destroyRequested());
    Step();
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hg.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    auto* g = GameObject::Create("later");
    Handle<GameObject> h = g;
    Object::Destroy(g, 0.5f);
    Step(20);  // 0.333 s
    EXPECT_TRUE(h);
    Step(20);  // 0.667 s
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>()->label = "c";
    Handle<GameObject> hc = child;
    Object::Destroy(parent);
    Step();
    EXPECT_FALSE(hc);
    EXPECT_NE(IndexOf("c.OnDestroy"), -1);
}

TEST_F(LifecycleTest, InactiveObjectsDoNotAwakeUntilActivated) {
    auto* g = GameObject::Create("sleeper");
    g->SetActive(false);
    // On an inactive object AddComponent runs neither Awake nor OnEnable, so the label is set in
    // time and the entries below read "z" instead of the default "r".
    auto* r = g->AddComponent<Recorder>();
    r->label = "z";
    Step();
    EXPECT_TRUE(Journal().empty());
    g->SetActive(true);
    // Both hooks run inside SetActive, before any step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"z.Awake", "z.OnEnable"}));
    Step();
    EXPECT_EQ(r->updates, 1);
    g->SetActive(false);
    EXPECT_EQ(Journal().back(), "z.OnDisable");
    Step();
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentsSkipUpdatesAndStartWaitsForEnable) {
    auto* r = GameObject::Create("g")->AddComponent<Recorder>();
    r->label = "d";
    // Disabled before its first frame, so Start has not run yet; it stays pending through three
    // frames and runs in the first one after enabling.
    r->setEnabled(false);
    Step(3);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(IndexOf("d.Start"), -1);
    r->setEnabled(true);
    Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_NE(IndexOf("d.Start"), -1);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    parent->SetActive(false);
    // activeSelf is the object's own flag and does not change with the parent; activeInHierarchy
    // also depends on the parents.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerTwentyMillisecondsOfGameTime) {
    auto* r = GameObject::Create("f")->AddComponent<Recorder>();
    r->label = "f";
    // A frame of 33.3 ms is not a multiple of 20 ms, so the time left over must carry into the
    // next frame. Over one second that gives 1 / 0.02 = 50 calls; dropping the rest each frame
    // would give only 30.
    Step(30, 1.0f / 30.0f);  // one second
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "f.FixedUpdate"), 50);
    Journal().clear();
    // A time scale of zero stops game time although the frames keep coming with the same dt, so no
    // fixed step falls due.
    Time::setTimeScale(0.0f);
    Step(30, 1.0f / 30.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "f.FixedUpdate"), 0);
}

}  // namespace
}  // namespace kr::test
