/*
 * Loads scenes from small JSON files written to a temporary directory, and from code, by name, by
 * build index and asynchronously. A load is only a request until a later Step carries it out, so
 * the tests look at the world on both sides of that Step. A request for an unknown scene logs an
 * error and leaves the active scene in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine_fixture.h"
#include "recorder.h"

namespace kr::test {
namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name is part of the path, so tests in one run do not share files.
        dir_ = std::filesystem::temp_directory_path() / ("kr_scenes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // Position in this array is the build index: Welcome is 0 and SceneTest is 1. Each unnamed
        // stream closes at the end of its statement, so the files are complete before a scene is
        // loaded.
        std::ofstream(dir_ / "build.json") << R"(["Welcome", "SceneTest"])";
        std::ofstream(dir_ / "Welcome.json") << R"({"objects": [{"name": "Loader", "components": [{"type": "Recorder", "label": "loader"}]}]})";
        std::ofstream(dir_ / "SceneTest.json") << R"({"objects": [
            {"name": "Road", "children": [{"name": "Chunk"}]},
            {"name": "Manager", "components": [{"type": "Recorder", "label": "manager"}]}]})";
        SceneManager::SetScenesDirectory(dir_.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The directory setting outlasts the test, so it goes back to the real assets before the
        // temporary one is deleted.
        SceneManager::SetScenesDirectory(std::string(KR_ASSETS_DIR) + "/scenes");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsOnlySurvivors) {
    SceneManager::LoadScene("Welcome");
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Welcome");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    Handle<GameObject> loader = GameObject::Find("Loader");
    ASSERT_TRUE(loader);
    auto* keeper = GameObject::Create("Music");
    // Without this the keeper would go with Welcome at the next load, as the loader does.
    SceneManager::DontDestroyOnLoad(keeper);
    Handle<GameObject> hk = keeper;

    SceneManager::LoadScene(1);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneTest");
    EXPECT_FALSE(loader);
    EXPECT_TRUE(hk);
    EXPECT_NE(GameObject::Find("Road/Chunk"), nullptr);
    EXPECT_NE(GameObject::Find("Music"), nullptr);
}

TEST_F(SceneTest, ANameTooLongForAFileIsNoScene) {
    SceneManager::LoadScene("Welcome");
    Step();
    // Common file systems cap a file name at 255 bytes, so looking up 300 can raise an error
    // instead of just finding nothing.
    const std::string name(300, 's');
    EXPECT_FALSE(SceneManager::HasScene(name));
    LogCapture log;
    SceneManager::LoadScene(name);
    auto op = SceneManager::LoadSceneAsync(name);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadScene: no scene named"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadSceneAsync: no scene named"));
    // An unknown name still yields an operation to query, but it does not complete.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Welcome");
}

TEST_F(SceneTest, ASceneWakesAfterAllItsObjectsExist) {
    // Entries from earlier objects would otherwise come first and hide which callback the load ran
    // first.
    Journal().clear();
    SceneManager::LoadScene("SceneTest");
    Step();
    // The manager's Awake ran once the road was already there.
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal().front(), "manager.Awake");
}

TEST_F(SceneTest, AsyncLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("SceneTest");
    op->allowSceneActivation = false;
    // The file is read on another thread: give it real time, frame by frame.
    for (int i = 0; i < 5000 && op->progress() < 0.9f; ++i) {
        // At most 5000 rounds of at least a millisecond each, so a load that never gets ready
        // fails the checks below instead of hanging.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // With activation held back, progress stops at 0.9 and no object of the scene exists; the last
    // tenth comes with activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Road"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Road"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The build list written in SetUp ends at index 1, so 7 names no scene.
    SceneManager::LoadScene(7);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
}

TEST_F(SceneTest, CodeBuiltScenesJoinTheBuildList) {
    SceneManager::RegisterScene("Demo", [](Scene&) { GameObject::Create("DemoThing"); });
    // The two names from build.json take 0 and 1, so the first scene added from code gets 2.
    EXPECT_EQ(SceneManager::NameOfBuildIndex(2), "Demo");
    SceneManager::LoadScene("Demo");
    Step();
    EXPECT_NE(GameObject::Find("DemoThing"), nullptr);
}

}  // namespace
}  // namespace kr::test
