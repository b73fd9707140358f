#pragma once
// A fresh engine with a race controller whose user racer the test moves by hand, and a
// road builder laying a chosen level of the catalogue.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_dir.h"
#include "game/data/level_data.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"

namespace kr {

class RoadTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Engine::Init({});
        Random::InitState(1234);
    }
    void TearDown() override { Engine::Shutdown(); }

    // A race controller with a user racer standing at z; its own behaviour stays off so only
    // the test moves it.
    Transform* MakeUser(float z) {
        GameObject* userObj = GameObject::Create("User");
        auto* user = userObj->AddComponent<Runner_Player>();
        user->setEnabled(false);
        userObj->transform()->setPosition({0.0f, 0.0f, z});
        GameObject* runObj = GameObject::Create("RunManager");
        auto* run = runObj->AddComponent<RunManager>();
        run->UserPlayer = user;
        return userObj->transform();
    }

    Runner_SceneManager* BuildLevel(const LevelData& level) {
        RunManager::level = &level;
        return GameObject::Create("RoadBuilder")->AddComponent<Runner_SceneManager>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
    }

    TempDataDir data_;
};

}  // namespace kr
