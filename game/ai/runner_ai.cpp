/*
 * Drives one AI rider: its brain picks the movement, and this code decides when a swing hurts the
 * user and how the rider answers pushes, kicks and contacts. Setup creates the brain, StartRunning
 * puts it into INIT, and UpdateControl then runs the brain followed by the hit test. Pushes and
 * kicks reach the brain as status switches, so they take effect through the same state machine.
 * The brain and the hit test read the same race, either the one handed in or the live one.
 */
#include "game/ai/runner_ai.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/ai/ai_dispatch_host.h"
#include "game/ai/ai_race.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/store_object.h"
#include "game/race/run_manager.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/racer_card.h"
#include "game/rider/weapon_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_AI);

// The brain is not copied, since it is bound to the rider it was set up for. A copy has no aiMgr
// until its own Setup runs, while the race pointer is shared with the original.
Runner_AI::Runner_AI(const Runner_AI& other) : Runner_Player(other), Group(other.Group), race(other.race) {}

Runner_AI::~Runner_AI() = default;

void Runner_AI::Setup(const std::string& name, const LevelData::AIInfo* ai) {
    Runner_Player::Setup(name, ai);
    aiMgr = std::make_unique<AIManager>();
    aiMgr->Setup(this, race);
}

void Runner_AI::StartRunning() {
    // The first rider to start brings the dispatcher that groups the whole field.
    AIDispatchHost::Ensure();
    Runner_Player::StartRunning();
    if (aiMgr) aiMgr->SwitchAIStatus(RunnerAIStatus::INIT);
}

void Runner_AI::UpdateControl() {
    // The brain goes first, so the hit test sees what it changed this frame.
    if (aiMgr) aiMgr->Update();
    UpdateAttack();
}

void Runner_AI::SwitchViewPoint2(const CameraViewPoint& /*to*/, bool /*immediately*/) {}

void Runner_AI::OnWheelGrounded(const Vec3& /*hitpoint*/) {}

AIRace& Runner_AI::Race() const { return race ? *race : AIRace::Live(); }

// Turns a playing swing into at most one hit. CanHit is 1 while the blow can land and becomes 2
// once it has; a user out of reach leaves it at 1, so the test repeats next frame for as long as
// the window lasts.
void Runner_AI::UpdateAttack() {
    if (state != RunnerState::RACING || !weapon) return;
    WeaponManager* wm = assembly.weaponMgr.get();
    BikerLogic* logic = bikerLogic.get();
    AnimationAttack* hits = assembly.bikerAttack.get();
    if (!wm || !logic || !hits) return;
    if (!wm->CoolTime() || !logic->Attacking(weapon->actions) || hits->CanHit != 1) return;
    const bool left = logic->Left(wm);
    if (!CanAttack(left ? AttackArea::Left : AttackArea::Right)) return;  // the window stays open
    // Not null here: CanAttack returns true only when the same race has a user who is racing.
    Runner_Player* user = Race().User();
    const std::string& action = wm->CurrentAction();
    RacerCombat::ShakeForBlow(action);
    Log::Info("race: {} hits the user with {} at {:.2f} s", gameObject()->name(), action, Time::time());
    user->AddBlood(-Power());
    // Both ends are included, so icons 6 to 13 follow a landed blow, apart from the 0 to 5 that
    // ShowHurtFace draws from.
    if (RacerCard* card = assembly.racerCard.get()) card->SetPlayerIcon(AIManager::NextInt(6, 13));
    RacerCombat::LandBlow(*this, *user, left);
    hits->CanHit = 2;  // one hit per window
}

bool Runner_AI::CanAttack(AttackArea area) const {
    const AIRace& r = Race();
    const Runner_Player* user = r.User();
    if (!user || user->state != RunnerState::RACING) return false;
    if (user->mIsFlying != mIsFlying) return false;
    const Vec3 u = user->transform()->position();
    const Vec3 me = transform()->position();
    // Half the summed lengths is the centre distance at which the two boxes touch. With lengths 2
    // and 3 the limit is 2.5: a gap of 2.4 passes and 2.5 fails.
    if (!(std::fabs(u.z - me.z) < (ColliderZ + user->ColliderZ) / 2.0f)) return false;
    // Without a weapon the reach is 0, and the strict comparison below then fails even at the same
    // x.
    const float reach = weapon ? weapon->distance : 0.0f;
    if (!(std::fabs(u.x - me.x) < reach)) return false;
    switch (area) {
        case AttackArea::All: return true;
        // A user at exactly the rider's x is on neither side, so Left and Right both refuse and
        // just All accepts.
        case AttackArea::Right: return u.x > me.x;
        case AttackArea::Left: return u.x < me.x;
    }
    return false;
}

void Runner_AI::PushedSideways() {
    if (aiMgr) aiMgr->SwitchAIStatus(RunnerAIStatus::SIDEHIT);
}

void Runner_AI::Kicked() {
    if (aiMgr) aiMgr->SwitchAIStatus(RunnerAIStatus::KICKHIT);
}

void Runner_AI::ShowHurtFace() {
    if (RacerCard* card = assembly.racerCard.get()) card->SetPlayerIcon(AIManager::NextInt(0, 5));
}

// The cast drops the fraction, so a scaled power below 1 becomes 0 and the blow takes no blood.
int Runner_AI::Power() const { return int(float(Runner_Player::Power()) * RunnerConst::AI_POWER_SCALE); }

// The kill is credited to the user whatever caused the death. The event goes out on each call,
// fatal or not, and carries a Runner_AI pointer, so a receiver must any_cast to exactly that type.
void Runner_AI::OnBloodChanged(bool died) {
    if (died)
        if (RunManager* rm = RunManager::get())
            if (Runner_Player* user = rm->UserPlayer.get()) user->setMissionKills(user->kills + 1);
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_UPDATE_AI, std::any(this));
}

void Runner_AI::HandleContact(Collider* other) {
    const int layer = other->gameObject()->layer();
    switch (layer) {
        // Listed so that these two do not fall through to the base class handling in the default
        // case.
        case RunnerConst::LAYER_FINISH:
        case RunnerConst::LAYER_ROCKET: break;
        case RunnerConst::LAYER_ROCKETBOOST:  // the pick-up stays for the user
            SetSpeedUp(BOOSTSPEED_MAX, 3.0f, false);
            SetFly(20.0f, 3.0f);
            break;
        case RunnerConst::LAYER_BOOST1:
        case RunnerConst::LAYER_BOOST2:
        case RunnerConst::LAYER_BOOST3:
        case RunnerConst::LAYER_BOOST4: RacerMissions::TakeBoostPad(*this, layer); break;
        case RunnerConst::LAYER_BARRIER:
            RacerMissions::KnockBarrier(*this, other);
            if (SoundManager* snd = assembly.soundMgr.get()) snd->PlayCollider(SoundResource::Box);
            break;
        default: Runner_Player::HandleContact(other);
    }
}

// Only the user's shots end in a reload or a weapon change.
void Runner_AI::ActionEnd(const std::string& /*from*/, const std::string& /*current*/) {
    if (AnimationAttack* a = assembly.bikerAttack.get()) a->Reset();
}

void Runner_AI::SetupRacerCard(Transform* parent) {
    GameObject* tmpl = Resources::Load("Others/RacerCard");
    if (!tmpl || !parent) return;
    GameObject* card = Instantiate(tmpl, parent, false);
    card->transform()->setLocalPosition({0.0f, 2.0f, 0.0f});
    card->transform()->setLocalScale(Vec3(0.6f));
    card->transform()->setLocalRotation(kQuatIdentity);
    // Recorded before the component lookup, so the object can be set while racerCard is still
    // empty; code that uses racerCard checks it first.
    assembly.racerCardObject = card;
    if (RacerCard* rc = card->GetComponentInChildren<RacerCard>(true)) {
        assembly.racerCard = rc;
        rc->Setup();
    }
    HideRaceCard(true);  // shown from the first standings update
}

bool Runner_AI::AttackPlaying() const {
    const BikerLogic* logic = bikerLogic.get();
    return logic && weapon && logic->Attacking(weapon->actions);
}

// Starts the animation and deals no damage itself; UpdateAttack does that later, when the hit
// window opens and the user is in reach on that side.
void Runner_AI::SwingWeapon(bool left) {
    if (BikerLogic* logic = bikerLogic.get()) logic->WeaponAttack(left);
}

}  // namespace kr
