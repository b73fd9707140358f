/*
 * Gives racer tests a ready scene: a message bus, a run manager and one user racer standing at the
 * origin, all started by a single frame before the test body runs.
 */
#pragma once
// The racer on a bare stage: no road, no models, a race controller holding the racers.
#include <memory>

#include "engine/input/scripted_input.h"
#include "game/ai/runner_ai.h"
#include "game/core/mvc_msg_controller.h"
#include "tests/game/race/race_fixture.h"

namespace kr {

class RacerStage : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        RunManager::level = &RunManager::ProgressionLevel(0);  // a normal level
        GameObject* bus = GameObject::Create("Bus");
        bus->AddComponent<MVCMsgController>();
        manager = GameObject::Create("RunManager")->AddComponent<RunManager>();
        user = MakeRacer("Player", {0, 0, 0}, false);
        manager->UserPlayer = user;
        Frames(1);  // Start hooks
    }

    Runner_Player* MakeRacer(const char* name, Vec3 at, bool ai) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        // Runner_AI is used through the Runner_Player pointer, so both kinds get the same collider
        // size and target x below.
        Runner_Player* r = ai ? g->AddComponent<Runner_AI>() : g->AddComponent<Runner_Player>();
        r->ColliderX = 1.0f;
        r->ColliderY = 1.5f;
        r->ColliderZ = 2.0f;
        r->mTargetRoadPosX = at.x;
        return r;
    }

    void Race() {
        user->StartRunning();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(user->state, Runner_Player::RunnerState::RACING);
    }

    void Script(const std::shared_ptr<ScriptedInput>& s) { Input::SetScript(s); }

    RunManager* manager = nullptr;
    Runner_Player* user = nullptr;
};

}  // namespace kr
