/*
 * Checks how a SceneSingleton finds its component, through one type that registers itself in Awake
 * and another that only a search of the scene can find. The singletons are static, so what they
 * remember outlives objects, scenes and engine runs, and the tests pin down when it must be
 * dropped. A scene load takes effect in the Step after the request, so each LoadScene is followed
 * by one before the singleton is asked again.
 */
#include "engine/core/scene_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine_fixture.h"

namespace kr::test {
namespace {

// A manager that registers itself when it wakes, as the game's managers do.
class Manager final : public Component {
    KR_COMPONENT(Manager)
public:
    static inline SceneSingleton<Manager> instance;
    void Awake() override { instance.Register(this); }
    void OnDestroy() override { instance.Forget(this); }
};

// One that does not register: only a search of the scene finds it.
class Unregistered final : public Component {
    KR_COMPONENT(Unregistered)
public:
    static inline SceneSingleton<Unregistered> instance;
    static inline SceneSingleton<Unregistered> includingInactive{true};
};

// Awake runs inside AddComponent, so the pointer returned here is already registered with
// Manager::instance.
Manager* NewManager(const char* name) { return GameObject::Create(name)->AddComponent<Manager>(); }

class SceneSingletonTest : public EngineTest {
protected:
    // Registered here, not at start-up, so the build list of other tests stays as they expect.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("SingletonScene", [](Scene&) { NewManager("SceneManager"); });
        SceneManager::RegisterScene("SingletonPlain",
                                    [](Scene&) { GameObject::Create("Plain")->AddComponent<Unregistered>(); });
        SceneManager::RegisterScene("SingletonEmpty", [](Scene&) {});
    }
};

TEST_F(SceneSingletonTest, AManagerIsFoundFromTheMomentItWakes) {
    // Asking before a manager exists leaves a miss behind, so the next check also shows that
    // Register overrides a remembered miss.
    EXPECT_EQ(Manager::instance.get(), nullptr);
    Manager* m = NewManager("M");
    EXPECT_EQ(Manager::instance.get(), m);
    Step();
    EXPECT_EQ(Manager::instance.get(), m);
}

TEST_F(SceneSingletonTest, AMissIsKeptUntilTheSceneChanges) {
    EXPECT_EQ(Unregistered::instance.get(), nullptr);
    GameObject::Create("Late")->AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::instance.get(), nullptr) << "the scene was searched again after a miss";

    SceneManager::LoadScene("SingletonPlain");
    Step();
    Unregistered* found = Unregistered::instance.get();
    ASSERT_NE(found, nullptr);
    // "Late" held an Unregistered too, so the name proves that the search ran in the new scene.
    EXPECT_EQ(found->gameObject()->name(), "Plain");
}

TEST_F(SceneSingletonTest, OneMarkedForDestructionIsNotReturnedThoughItStillAnswers) {
    Manager* first = NewManager("First");
    Manager* second = NewManager("Second");
    ASSERT_EQ(Manager::instance.get(), second);  // the last to wake
    Object::Destroy(second->gameObject());
    // Destroy only marks the object, so OnDestroy has not yet called Forget; get() itself must
    // pass over second and fall back to first.
    EXPECT_EQ(Manager::instance.get(), first) << "a manager on its way out is skipped";
    // The handle turns false once the object is gone, which a raw pointer could not show.
    Handle<Manager> going = first;
    Object::Destroy(first->gameObject());
    EXPECT_EQ(Manager::instance.get(), nullptr);
    EXPECT_TRUE(going) << "destroyed before the end of the frame";
    Step();
    EXPECT_FALSE(going);
    EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST_F(SceneSingletonTest, TheCacheIsClearedWhenTheInstanceIsDestroyed) {
    Manager* first = NewManager("First");
    Manager* second = NewManager("Second");
    ASSERT_EQ(Manager::instance.get(), second);
    // DestroyImmediate runs OnDestroy, and with it Forget, before returning, so no Step is needed
    // here.
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Manager::instance.get(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST_F(SceneSingletonTest, ASceneLoadBringsTheNewScenesManager) {
    SceneManager::LoadScene("SingletonScene");
    Step();
    Manager* before = Manager::instance.get();
    ASSERT_NE(before, nullptr);
    // Taken before the reload because a raw pointer would dangle, and the new manager might even
    // get the same address.
    Handle<Manager> old = before;

    SceneManager::LoadScene("SingletonScene");
    Step();
    EXPECT_FALSE(old);
    Manager* after = Manager::instance.get();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->name(), "SceneManager");

    SceneManager::LoadScene("SingletonEmpty");
    Step();
    EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST_F(SceneSingletonTest, AnEngineRestartForgetsAMiss) {
    // Leaves a miss behind for the restart to clear; if it survived, the last check would get null
    // although u exists.
    EXPECT_EQ(Unregistered::instance.get(), nullptr);
    Engine::Shutdown();
    Engine::Init({});
    Unregistered* u = GameObject::Create("Fresh")->AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::instance.get(), u);
}

TEST_F(SceneSingletonTest, InactiveObjectsAreFoundOnlyWhenAsked) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    Unregistered* u = hidden->AddComponent<Unregistered>();
    // Each singleton keeps its own result, so this miss does not spoil the search that includes
    // inactive objects.
    EXPECT_EQ(Unregistered::instance.get(), nullptr);
    EXPECT_EQ(Unregistered::includingInactive.get(), u);
}

}  // namespace
}  // namespace kr::test
