/*
 * Keeps a spinning box ahead of the user, grows it to full size, then sweeps an aim mark from side
 * to side across it. Enabling the object resets that cycle, and Update carries it on in unscaled
 * time, so a slowed game doesn't slow the aim. ShowX(false) stops the mark, IsLocked judges where
 * it stands, and StartFire sends out the diamonds with a burst sound. ShowX, Update and OnEnable
 * share moveX and mHeld, which decide whether the sweep may start.
 */
#include "game/race/treasure_box.h"

#include <any>
#include <cmath>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/camera_fx/game_sounds.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"
#include "game/race/diamond_fire_item.h"
#include "game/race/run_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(TreasureBox);

namespace {
constexpr float kHalfSweep = TreasureBox::XMOVE_DISTANCE * 0.5f;
}  // namespace

// mHeld and mLockedLeft aren't copied; OnEnable resets both.
TreasureBox::TreasureBox(const TreasureBox& o)
    : Component(o), TreasureBoxReceiver(o), prefabDiamond(o.prefabDiamond), transformX(o.transformX),
      transformBox(o.transformBox), lockedMark(o.lockedMark), scaleSize(o.scaleSize), moveX(o.moveX),
      moveDir(o.moveDir), currentMove(o.currentMove), mDiamondPath(o.mDiamondPath), mBurstName(o.mBurstName),
      mBurst(o.mBurst) {}

TreasureBox* TreasureBox::Of(GameObject* box) { return box ? box->GetComponent<TreasureBox>() : nullptr; }

// Falls back to the box itself when it has no TreasureBox or no mark, so only a null box gives
// null.
Transform* TreasureBox::AimOf(GameObject* box) {
    if (!box) return nullptr;
    if (TreasureBox* tb = Of(box))
        if (Transform* mark = tb->transformX.get()) return mark;
    return box->transform();
}

void TreasureBox::VisitFields(FieldVisitor& f) {
    f.Field("prefabDiamond", mDiamondPath);
    f.Field("transformX", transformX);
    f.Field("transformBox", transformBox);
    f.Field("lockedMark", lockedMark);
    f.Field("burstSound", mBurstName);
}

// A template or clip that is already set, as in a copy of a loaded box, isn't looked up again.
void TreasureBox::Awake() {
    if (!prefabDiamond && !mDiamondPath.empty()) {
        prefabDiamond = Resources::Load(mDiamondPath);
        if (!prefabDiamond) Log::Error("TreasureBox: no diamond template \"{}\"", mDiamondPath);
    }
    if (!mBurst && !mBurstName.empty()) {
        GameSounds::RegisterEffects();
        mBurst = AudioClips::Find(mBurstName);
    }
}

void TreasureBox::OnEnable() {
    scaleSize = 0.1f;
    transform()->setLocalScale(Vec3(scaleSize));
    moveX = false;
    mHeld = false;
    // The mark waits at the left end until the sweep starts: a tap while the box still
    // grows must not find it in the zone where the last shot left it.
    currentMove = -kHalfSweep;
    moveDir = 1;
    PlaceMark();
    if (Transform* model = transformBox.get()) model->setLocalRotation(Quat(1, 0, 0, 0));
    if (Transform* flash = lockedMark.get()) flash->gameObject()->SetActive(false);
    mLockedLeft = 0.0f;
}

void TreasureBox::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (RunManager* rm = RunManager::get())
        if (Runner_Player* user = rm->UserPlayer.get()) {
            // Follows the user in height and along the road, but x stays at BOX_X, so steering
            // doesn't drag the box sideways.
            const Vec3 u = user->transform()->position();
            transform()->setPosition({BOX_X, u.y + BOX_RISE, u.z + MOVE_DISTANCE});
        }
    if (Transform* model = transformBox.get())
        model->setLocalRotation(model->localRotation() * EulerToQuat({0.0f, SPIN_DEGREES_PER_SECOND * dt, 0.0f}));
    if (scaleSize < 1.0f) {
        scaleSize += GROW_PER_SECOND * dt;
        if (scaleSize >= 1.0f) {
            scaleSize = 1.0f;
            // A tap while the box grew has stopped the mark for good.
            if (!mHeld) ShowX(true);
        }
        transform()->setLocalScale(Vec3(scaleSize));
    }
    if (moveX) {
        // One crossing takes a second: from the left end the mark reaches the middle after 0.5 s
        // and the right end after 1 s. The direction is set rather than flipped, so a mark still
        // past the end on the next frame keeps heading inwards.
        currentMove += XMOVE_DISTANCE * dt * float(moveDir);
        if (currentMove > kHalfSweep) moveDir = -1;
        if (currentMove < -kHalfSweep) moveDir = 1;
        PlaceMark();
    }
    if (mLockedLeft > 0.0f) {
        mLockedLeft -= dt;
        if (mLockedLeft <= 0.0f)
            if (Transform* flash = lockedMark.get()) flash->gameObject()->SetActive(false);
    }
}

void TreasureBox::PlaceMark() {
    if (Transform* mark = transformX.get()) mark->setLocalPosition({currentMove, 0.0f, 0.0f});
}

void TreasureBox::ShowBox(bool show) { gameObject()->SetActive(show); }

// Showing restarts the sweep from the left end; hiding leaves the mark where it is, for IsLocked
// to read, and sets mHeld so that the end of the growth can't start it again. The event goes out
// either way.
void TreasureBox::ShowX(bool show) {
    moveX = show;
    mHeld = !show;
    if (show) {
        currentMove = -kHalfSweep;
        moveDir = 1;
        PlaceMark();
    }
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_SHOW_AIM, std::any(show));
}

bool TreasureBox::IsLocked() const {
    const Transform* mark = transformX.get();
    // Reads the mark as placed, or currentMove when there is none. The bound is exclusive: a mark
    // exactly LOCK_HALF_WIDTH from the middle isn't locked.
    const float x = mark ? mark->localPosition().x : currentMove;
    const bool locked = std::fabs(x) < LOCK_HALF_WIDTH;
    Log::Info("treasure box: aim mark at {:.2f}, {}", x, locked ? "locked" : "not locked");
    return locked;
}

void TreasureBox::ShowLocked(float seconds) {
    Transform* flash = lockedMark.get();
    if (!flash) return;
    flash->gameObject()->SetActive(false);  // a fresh start for its burst
    flash->gameObject()->SetActive(true);
    // Update counts this down and hides the flash. Zero or less starts no countdown, so the flash
    // then stays on until the next OnEnable.
    mLockedLeft = seconds;
}

void TreasureBox::StartFire() {
    // Comes before the template check, so the burst sounds even when there are no diamonds to
    // send.
    PlayBurst();
    GameObject* tmpl = prefabDiamond.get();
    if (!tmpl) return;
    // Looked up once and shared by all the diamonds, as both their starting point and their aim.
    Transform* aim = AimOf(gameObject());
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    for (int i = 0; i < DIAMOND_COUNT; ++i) {
        // At the mark rather than the world origin, so no frame shows one at the road's start.
        GameObject* d = Instantiate(tmpl, aim->position(), Quat(1, 0, 0, 0));
        DiamondFireItem* item = d->AddComponent<DiamondFireItem>();
        item->aim = aim;
        if (user) item->racer = user;
    }
}

void TreasureBox::PlayBurst() {
    if (!mBurst || GameSettings::SoundSwitch() == 0) return;
    // The box hides as the rocket strikes: the sound goes out from where it was.
    GameObject* g = GameObject::Create("TreasureBoxBurst");
    g->transform()->setPosition(transform()->position());
    AudioSource* s = g->AddComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setSpatial(true);
    s->PlayOneShot(mBurst);
    // The object outlives the clip by a tenth of a second, so the sound isn't cut off and nothing
    // is left behind.
    Object::Destroy(g, mBurst->length() + 0.1f);
}

}  // namespace kr
