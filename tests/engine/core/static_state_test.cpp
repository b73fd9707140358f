/*
 * Checks when callbacks given to StaticState::ResetOnShutdown run: at engine shutdown and on a
 * repeated Init, but not on a scene load. There is no fixture, so each test starts and stops the
 * engine itself.
 */
#include "engine/core/static_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace kr::test {
namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// Static state of the kind game code keeps, written to by an object as it goes.
int gChosen = 0;

class Writer final : public Component {
    KR_COMPONENT(Writer)
public:
    void OnDestroy() override {
        // Dirties the state during shutdown: gChosen goes from 3 to 7 here, and ends at 0 only if
        // the reset runs after this.
        gChosen = 7;
        Trace().push_back("OnDestroy");
    }
};

// The constant exists so that registration happens during static initialisation; within one source
// file that follows definition order, so this callback precedes kSecond's.
const bool kFirst = StaticState::ResetOnShutdown([] {
    gChosen = 0;
    Trace().push_back("first reset");
});
const bool kSecond = StaticState::ResetOnShutdown([] { Trace().push_back("second reset"); });

TEST(StaticStateTest, ShutdownResetsAfterEveryObjectIsGoneInTheOrderRegistered) {
    Engine::Init({});
    GameObject::Create("Writer")->AddComponent<Writer>();
    gChosen = 3;
    Trace().clear();
    Engine::Shutdown();
    EXPECT_EQ(gChosen, 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDestroy", "first reset", "second reset"}));
}

TEST(StaticStateTest, ARestartResetsTooAndASceneLoadDoesNot) {
    SceneManager::RegisterScene("StaticStateScene", [](Scene&) {});
    Engine::Init({});
    gChosen = 3;
    SceneManager::LoadScene("StaticStateScene");
    Engine::Frame(1.0f / 60.0f);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "StaticStateScene");
    EXPECT_EQ(gChosen, 3);
    Engine::Init({});  // a second Init shuts the running engine down first
    EXPECT_EQ(gChosen, 0);
    Engine::Shutdown();
}

}  // namespace
}  // namespace kr::test
