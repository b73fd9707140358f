/*
 * Plays one racer's sounds through six audio sources that Setup puts on the bike's object, taking
 * clips from the shared SoundResource. Setup has to run first, as the play calls create no sources
 * and stay silent without them. Most sounds are single shots, and several kinds share a source. A
 * boost is a sequence instead: PlayBoost starts the first clip and sets a countdown, Update runs
 * it down and starts the loop, and StopBoost ends both. Update also runs down the two timers that
 * throttle hurt and collision sounds.
 */
#include "game/camera_fx/sound_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/fx_racer.h"
#include "game/data/game_settings.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"

namespace kr {

KR_REGISTER_COMPONENT(SoundManager);

namespace {

constexpr const char* kKickAction = "Kick";

// A racer's sounds come from its side of the camera.
AudioSource* AddSource(GameObject* g) {
    auto* s = g->AddComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setSpatial(true);
    return s;
}

}  // namespace

bool SoundManager::SoundOn() { return GameSettings::SoundSwitch() != 0; }

// Looks the resource up again whenever the handle is empty, so a manager set up before the scene
// had one still finds it later. May return null.
SoundResource* SoundManager::Res() {
    if (!res) res = SoundResource::get();
    return res.get();
}

// With no bike, the sources go on this component's own object. A further call clears both
// throttles but adds only the sources that are missing; existing ones stay where they are.
void SoundManager::Setup(Component* bike, SoundResource* resource) {
    target = bike;
    HitIntervalTime = 0.0f;
    ColliderIntervalTime = 0.0f;
    res = resource ? resource : SoundResource::get();
    GameObject* g = bike ? bike->gameObject() : gameObject();
    for (Handle<AudioSource>* h : {&boostStart, &boostLoop, &attacked, &attackStart, &hitedSource, &colliderSource})
        if (!*h) *h = AddSource(g);
}

void SoundManager::OneShot(AudioSource* source, const AudioClipPtr& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void SoundManager::PlayBoost() {
    if (!SoundOn()) return;
    SoundResource* r = Res();
    if (!r) return;
    AudioClipPtr start = SoundResource::At(r->Bike, SoundResource::ACCEL_START);
    if (AudioSource* s = boostStart.get(); s && start) {
        s->setClip(start);
        s->setLoop(false);
        s->Play();
        // A 0.9 s start clip brings the loop in after 0.7 s. A clip shorter than the overlap gives
        // 0, which Update still counts as due, so the loop starts at the next update.
        mBoostLoopDelay = std::max(start->length() - BOOST_LOOP_OVERLAP, 0.0f);
    } else {
        // With no start clip or no source for it there is nothing to wait for, so the loop begins
        // at once.
        StartBoostLoop();
    }
}

void SoundManager::StartBoostLoop() {
    // Cleared first, even if no loop can be played, or Update would call this again on every
    // frame.
    mBoostLoopDelay = -1.0f;
    SoundResource* r = Res();
    AudioClipPtr loop = r ? SoundResource::At(r->Bike, SoundResource::ACCEL_LOOP) : nullptr;
    if (AudioSource* s = boostLoop.get(); s && loop) {
        s->setClip(loop);
        s->setLoop(true);
        s->Play();
    }
}

void SoundManager::StopBoost() {
    // Cancels a loop that is still waiting; otherwise a boost stopped during its start clip would
    // begin to roar afterwards.
    mBoostLoopDelay = -1.0f;
    for (AudioSource* s : {boostStart.get(), boostLoop.get()}) {
        if (!s) continue;
        s->setClip(nullptr);
        s->Stop();
    }
}

void SoundManager::PlayAttack(SoundResource::AttackClip index) {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attacked.get(), SoundResource::At(r->Attack, index));
}

// Picks the sound from the weapon in the target's hand: the group power type is tested first and
// wins over the kick action, and anything else, including no weapon or no racer, sounds like a
// short club.
void SoundManager::PlayWeaponHit() {
    const FxRacer* racer = AsFxRacer(target.get());
    const StoreObject* weapon = racer ? racer->FxWeapon() : nullptr;
    SoundResource::AttackClip clip = SoundResource::SHORT;
    if (weapon && weapon->attr1 == WeaponData::POWERTYPE_GROUP) clip = SoundResource::LONG;
    else if (weapon && weapon->actions == kKickAction) clip = SoundResource::SHOE;
    PlayAttack(clip);
}

void SoundManager::PlayHited(bool man, SoundResource::HitClip index) {
    if (!SoundOn() || HitIntervalTime > 0.0f) return;
    SoundResource* r = Res();
    if (!r) return;
    OneShot(hitedSource.get(), SoundResource::At(man ? r->ManHit : r->WomanHit, index));
    // The wait starts even if the clip was missing, but not when the call was turned away above,
    // so repeated hits cannot prolong it. Male and female voices share the timer.
    HitIntervalTime = HIT_INTERVAL;
}

// Has its own timer, so a cry of pain does not silence a collision. Box and rock share it: a rock
// struck 0.2 s after a box is not heard.
void SoundManager::PlayCollider(SoundResource::ColliderClip index) {
    if (!SoundOn() || ColliderIntervalTime > 0.0f) return;
    SoundResource* r = Res();
    if (!r) return;
    OneShot(colliderSource.get(), SoundResource::At(r->Collider, index));
    ColliderIntervalTime = COLLIDER_INTERVAL;
}

void SoundManager::PlayWeaponWave() {
    if (!SoundOn()) return;
    const FxRacer* racer = AsFxRacer(target.get());
    const StoreObject* weapon = racer ? racer->FxWeapon() : nullptr;
    SoundResource* r = Res();
    // A sound index of -1 marks a weapon that swings silently; other indexes outside the list end
    // as a null clip and play nothing.
    if (!weapon || weapon->sound == -1 || !r) return;
    OneShot(attackStart.get(), SoundResource::At(r->WeaponWave, weapon->sound));
}

// Uses the same source as the blows. The name must match a gun's entry in the resource exactly, or
// nothing is heard.
void SoundManager::PlayWeaponReload(const std::string& name) {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attacked.get(), r->WeaponSoundByName(name));
}

// This and the one-off sounds below share the swing's source and have no throttle, so each call
// plays.
void SoundManager::PlayUpgradeSound() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->UpgradeSound);
}

void SoundManager::PlayFinishSound() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->FinishSound);
}

void SoundManager::PlayStartCue() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->StartCue);
}

void SoundManager::PlayLoseSting() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->LoseSting);
}

void SoundManager::PlayEatDiamond() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->EatDiamond);
}

void SoundManager::PlayCrash() {
    if (!SoundOn()) return;
    if (SoundResource* r = Res()) OneShot(attackStart.get(), r->Crash);
}

void SoundManager::Update() {
    // The throttles run on game time, so slow motion stretches them, unlike the boost countdown
    // below.
    const float dt = Time::deltaTime();
    HitIntervalTime = HitIntervalTime > dt ? HitIntervalTime - dt : 0.0f;
    ColliderIntervalTime = ColliderIntervalTime > dt ? ColliderIntervalTime - dt : 0.0f;
    // A boost loop started before the sound was switched off (in the pause layer) must not
    // roar on until the boost ends.
    if (mBoostLoopDelay >= 0.0f) {
        // Sounds run in real time, whatever the game's speed.
        mBoostLoopDelay -= Time::unscaledDeltaTime();
        if (mBoostLoopDelay <= 0.0f) StartBoostLoop();
    }
    // Comes after the countdown because StartBoostLoop does not test the switch itself; a loop
    // started just above is caught here.
    if (AudioSource* loop = boostLoop.get(); loop && loop->isPlaying() && !SoundOn()) StopBoost();
}

}  // namespace kr
