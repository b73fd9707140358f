// An engine restart starts the game afresh: the static state of one run (the level chosen
// for the next load, the boss hit timer, an armed quick race) does not carry into the next.
#include <functional>

#include "engine/core/engine.h"
#include "game/ai/ai_debug_draw.h"
#include "game/data/general_management.h"
#include "game/rider/projectile_script.h"
#include "race_fixture.h"

namespace kr {
namespace {

// Each test puts some static state in place, takes the engine down and up within the same process,
// and looks at what is left. Statics outlive the engine's objects here, so they return to their
// starting values only if the restart resets them. The last test is the counterpart: a plain scene
// load must leave the chosen level alone.
class EngineRestart : public RaceTest {
protected:
    void Restart() {
        Engine::Shutdown();
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
    }
};

TEST_F(EngineRestart, StaticStateOfTheLastRunIsReset) {
    // One piece of static state: set moves it off its starting value, and isReset tells whether it
    // is back there.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> isReset;
    };
    const Case cases[] = {
        {"race level", [] { RunManager::level = &RunManager::ProgressionLevel(3); },
         [] { return RunManager::level == nullptr; }},
        {"sensitivity", [] { RunManager::sensitivityValue = 2.5f; }, [] { return RunManager::sensitivityValue == 1.0f; }},
        {"boss hit timer", [] { ProjectileScript::triggerTime = 12.0f; },
         [] { return ProjectileScript::triggerTime == -1000.0f; }},
        {"back-to-root mode", [] { GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::TUTORIAL); },
         [] { return GeneralManagement::BackRoot() == GeneralManagement::Back2Root::DEFAULT; }},
        {"AI debug drawing", [] { AIDebugDraw::SetEnabled(true); }, [] { return !AIDebugDraw::enabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // Proves that set really changed the value; without this a case would pass even if the
        // restart reset nothing.
        ASSERT_FALSE(c.isReset());
        Restart();
        EXPECT_TRUE(c.isReset());
    }
}

TEST_F(EngineRestart, AQuickRaceArmedBeforeARestartDoesNotRideAfterIt) {
    ASSERT_TRUE(QuickRace::Begin(0, /*autoplay=*/true, /*quitWhenDone=*/false));
    Restart();
    // The restart has cleared the level, so one is chosen again and the scene loaded by hand.
    RunManager::level = &RunManager::ProgressionLevel(0);
    SceneManager::LoadScene("SceneTest");
    Frames(2);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(GameObject::Find("QuickRace"), nullptr);
}

TEST_F(EngineRestart, TheChosenLevelSurvivesASceneLoad) {
    RunManager::level = &RunManager::ProgressionLevel(4);
    SceneManager::LoadScene("SceneTest");
    Frames(1);
    SceneManager::LoadScene("SceneTest");
    Frames(1);
    EXPECT_EQ(RunManager::level, &RunManager::ProgressionLevel(4));
}

}  // namespace
}  // namespace kr
