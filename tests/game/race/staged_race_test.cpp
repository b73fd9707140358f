// Staged race moments: the stage comes with the race scene a staged scene begins, one
// moment at a time, and nothing staged outlives the engine.
#include "game/race/staged_race.h"

#include "race_fixture.h"

namespace kr {
namespace {

int CountNamed(const char* name) {
    int n = 0;
    for (Transform* t : GameObject::FindObjectsOfType<Transform>()) n += t->gameObject()->name() == name;
    return n;
}

void RegisterTestScenes() {
    static const bool once = [] {
        const auto begin = [] { QuickRace::Begin(0, /*autoplay=*/false, /*quitWhenDone=*/false); };
        StagedRace::Register("StagedA", begin, [] { GameObject::Create("StageA"); });
        StagedRace::Register("StagedB", begin, [] { GameObject::Create("StageB"); });
        return true;
    }();
    (void)once;
}

class StagedRaceTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        RegisterTestScenes();
        QuickRace::SetPrinter([](const std::string&) {});
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(3);
    }
};

TEST_F(StagedRaceTest, TheStageComesWithTheRaceSceneAndALaterStagingReplacesIt) {
    Load("StagedA");
    ASSERT_NE(Manager(), nullptr) << "the staged scene begins a race";
    EXPECT_EQ(CountNamed("StageA"), 1);
    Load("StagedB");
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(CountNamed("StageA"), 0) << "the first moment is no longer staged";
    EXPECT_EQ(CountNamed("StageB"), 1);
    // A reload of the race scene gets the pending stage again, once.
    Load("SceneTest");
    EXPECT_EQ(CountNamed("StageB"), 1);
}

TEST_F(StagedRaceTest, NothingStagedOutlivesTheEngine) {
    Load("StagedA");
    ASSERT_EQ(CountNamed("StageA"), 1);
    Engine::Shutdown();
    Engine::Init({});
    Audio::Init(AudioOutput::Headless);
    RunManager::level = &RunManager::ProgressionLevel(0);
    Load("SceneTest");
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(CountNamed("StageA"), 0);
}

}  // namespace
}  // namespace kr
