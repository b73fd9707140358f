#include "game/ai/runner_ai.h"

#include <cmath>

#include "engine/core/transform.h"
#include "game/ai/ai_race.h"
#include "game/data/store_object.h"
#include "game/rider/biker_logic.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_AI);

Runner_AI::Runner_AI(const Runner_AI& other) : Runner_Player(other), Group(other.Group), race(other.race) {}

Runner_AI::~Runner_AI() = default;

void Runner_AI::Setup(const std::string& name, const LevelData::AIInfo* ai) {
    Runner_Player::Setup(name, ai);
    aiMgr = std::make_unique<AIManager>();
    aiMgr->Setup(this, race);
}

void Runner_AI::StartRunning() {
    Runner_Player::StartRunning();
    if (aiMgr) aiMgr->SwitchAIStatus(RunnerAIStatus::INIT);
}

void Runner_AI::UpdateControl() {
    if (aiMgr) aiMgr->Update();
    UpdateAttack();
}

void Runner_AI::SwitchViewPoint2(const CameraViewPoint& /*to*/, bool /*immediately*/) {}

void Runner_AI::OnWheelGrounded(const Vec3& /*hitpoint*/) {}

bool Runner_AI::CanAttack(AttackArea area) const {
    const AIRace& r = race ? *race : AIRace::Live();
    const Runner_Player* user = r.User();
    if (!user || user->state != RunnerState::RACING) return false;
    if (user->mIsFlying != mIsFlying) return false;
    const Vec3 u = user->transform()->position();
    const Vec3 me = transform()->position();
    if (!(std::fabs(u.z - me.z) < (ColliderZ + user->ColliderZ) / 2.0f)) return false;
    const float reach = weapon ? weapon->distance : 0.0f;
    if (!(std::fabs(u.x - me.x) < reach)) return false;
    switch (area) {
        case AttackArea::All: return true;
        case AttackArea::Right: return u.x > me.x;
        case AttackArea::Left: return u.x < me.x;
    }
    return false;
}

bool Runner_AI::AttackPlaying() const {
    const BikerLogic* logic = bikerLogic.get();
    return logic && weapon && logic->Attacking(weapon->actions);
}

void Runner_AI::SwingWeapon(bool left) {
    if (BikerLogic* logic = bikerLogic.get()) logic->WeaponAttack(left);
}

}  // namespace kr
