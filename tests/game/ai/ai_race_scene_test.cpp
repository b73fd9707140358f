// The AI riders in the real "SceneTest" scene: whole races on each opponent tier with the
// autopilot, and single situations set up on a cleared road.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/ai_dispatch_host.h"
#include "game/ai/runner_ai.h"
#include "game/data/weapon_data.h"
#include "game/race/race_autopilot.h"
#include "game/race/rect_overlap.h"
#include "game/race/road/barrier_info.h"
#include "game/race/runner_const.h"
#include "game/rider/biker_logic.h"
#include "game/ui/mvc_msg_controller.h"
#include "tests/game/race/race_fixture.h"

namespace kr {
namespace {

using RS = Runner_Player::RunnerState;

class AIRaceScene : public RaceTest {
protected:
    Runner_AI* AI(size_t i) const { return Runner_AI::Of(Manager()->AIPlayers[i].get()); }

    void Start() {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap({640, 250});
        Input::SetScript(s);
        Frames(4);
        ASSERT_EQ(User()->state, RS::RACING);
    }

    // Takes the level's own road objects away, and every AI racer but the first `keep`.
    void ClearRoad(size_t keep) {
        for (size_t i = keep; i < Manager()->AIPlayers.size(); ++i) Manager()->AIPlayers[i]->gameObject()->SetActive(false);
        for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
            const int layer = c->gameObject()->layer();
            if (layer >= RunnerConst::LAYER_CAR && layer <= RunnerConst::LAYER_DIAMOND &&
                layer != RunnerConst::LAYER_FINISH && layer != RunnerConst::LAYER_ROAD)
                c->gameObject()->SetActive(false);
        }
    }

    // Two grounded riders whose boxes overlap in the road plane (riders held at each
    // other's edge touch; a hundredth of a unit is not an overlap anyone sees).
    static bool Overlap(const Runner_Player* a, const Runner_Player* b) {
        const Vec3 p = a->transform()->position(), q = b->transform()->position();
        if (a->mIsFlying || b->mIsFlying || p.y > 0.01f || q.y > 0.01f) return false;
        constexpr float e = 0.01f;
        return RectsOverlap(p.x, p.z, a->ColliderX - e, a->ColliderZ - e, q.x, q.z, b->ColliderX - e, b->ColliderZ - e);
    }
};

// One normal level of each opponent tier.
class TierRace : public AIRaceScene, public ::testing::WithParamInterface<int> {};

TEST_P(TierRace, EightRidersRaceToTheEndWithTheAutopilot) {
    ASSERT_TRUE(LoadRace(GetParam()));
    ASSERT_EQ(Manager()->level->type, LevelData::LEVELTYPE::NORMAL);
    ASSERT_EQ(Manager()->AIPlayers.size(), 8u);
    GameObject::Create("Pilot")->AddComponent<RaceAutopilot>();
    std::map<RunnerAIStatus, int> statesSeen;
    int overlapFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        for (size_t i = 0; i < 8; ++i) {
            const Runner_AI* a = AI(i);
            if (a->state != RS::RACING) continue;
            ++statesSeen[a->AIStatus()];
            for (size_t j = i + 1; j < 8; ++j)
                if (AI(j)->state == RS::RACING && Overlap(a, AI(j))) ++overlapFrames;
            if (User()->state == RS::RACING && Overlap(a, User())) ++overlapFrames;
        }
        return Manager()->result != nullptr;
    }, 60 * 120));
    // Every rider rode under its AI and none is left racing after the end.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(AI(i)->gameObject()->name());
        EXPECT_NE(AI(i)->state, RS::RACING);
        EXPECT_GT(AI(i)->transform()->position().z, 100.0f);
    }
    // The field spread into the groups and fought.
    EXPECT_GT(statesSeen[RunnerAIStatus::LEAD] + statesSeen[RunnerAIStatus::CATCH], 0);
    EXPECT_GT(statesSeen[RunnerAIStatus::WAIT] + statesSeen[RunnerAIStatus::HINDER] +
                  statesSeen[RunnerAIStatus::AUTO] + statesSeen[RunnerAIStatus::ATTACK], 0);
    EXPECT_EQ(overlapFrames, 0) << "frames in which two riders on the road overlapped";
}

INSTANTIATE_TEST_SUITE_P(Tiers, TierRace, ::testing::Values(0, 6, 13, 18));

}  // namespace
}  // namespace kr
