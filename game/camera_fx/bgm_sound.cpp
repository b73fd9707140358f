/*
 * Keeps one music source and switches it between two clips. PlayBackgroundMusic only records a
 * request; TryStartPending carries it out, at once if the clip can be had, otherwise from a later
 * Update. Awake must have set bgmSource by then, because a request that finds its clip but no
 * source is dropped.
 */
#include "game/camera_fx/bgm_sound.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/camera_fx/game_sounds.h"
#include "game/data/game_settings.h"

namespace kr {

KR_REGISTER_COMPONENT(BgmSound);

namespace {

Handle<BgmSound>& Instance() {
    static Handle<BgmSound> instance;
    return instance;
}

}  // namespace

BgmSound::~BgmSound() = default;

BgmSound* BgmSound::_instance() { return Instance().get(); }

BgmSound* BgmSound::GetInstance() {
    // A player already marked for destruction counts as gone, so a new one is made.
    if (BgmSound* b = Instance().get(); b && !b->destroyRequested()) return b;
    GameObject* g = InstantiateResource(RESOURCE);
    if (!g) return nullptr;
    BgmSound* b = g->GetComponent<BgmSound>();
    if (!b) {
        Log::Error("BgmSound: resource \"{}\" has no BgmSound component", RESOURCE);
        Object::Destroy(g);
        return nullptr;
    }
    Instance() = b;
    SceneManager::DontDestroyOnLoad(g);
    return b;
}

bool BgmSound::MusicOn() { return GameSettings::MusicSwitch() != 0; }

bool BgmSound::TracksHeard() { return Audio::hasDevice(); }

// Names that are not music tracks are looked up as sound files whatever wait says. For a track,
// wait chooses between blocking and getting null while it is unfinished.
AudioClipPtr BgmSound::Resolve(const std::string& name, bool wait) {
    if (name.empty()) return nullptr;
    if (!GameSounds::IsMusic(name)) return AudioClips::Find(name);  // a sound file
    if (!TracksHeard()) return nullptr;
    return wait ? GameSounds::Music(name) : GameSounds::MusicIfMade(name);
}

void BgmSound::PlayBackgroundMusic(bool racing) {
    mPending = true;
    mPendingRacing = racing;
    TryStartPending();
}

void BgmSound::TryStartPending() {
    if (!mPending) return;
    // A reference, so a clip resolved here stays in the field and later requests skip the lookup.
    AudioClipPtr& clip = mPendingRacing ? RacingBgm : MMIBgm;
    const std::string& name = mPendingRacing ? racingBgmName : mmiBgmName;
    if (!clip) clip = Resolve(name, false);
    // Nothing to wait for when the name is not a track being made.
    if (!clip && GameSounds::IsMusic(name) && TracksHeard()) return;
    // The request ends here even if nothing can play. Asking again for the clip already set
    // returns below without restarting it.
    mPending = false;
    AudioSource* src = bgmSource.get();
    if (!src || !clip || src->clip() == clip) return;
    src->setClip(clip);
    src->setLoop(true);
    src->Play();
    // With the switch off the track still starts, only muted, so switching on needs no new
    // request.
    OnMusicSettingChanged();
}

void BgmSound::WaitForTracks() {
    if (!RacingBgm) RacingBgm = Resolve(racingBgmName, true);
    if (!MMIBgm) MMIBgm = Resolve(mmiBgmName, true);
    TryStartPending();
}

void BgmSound::Update() { TryStartPending(); }

void BgmSound::OnMusicSettingChanged() {
    if (AudioSource* src = bgmSource.get()) src->setMute(!MusicOn());
}

void BgmSound::VisitFields(FieldVisitor& f) {
    // The keys fill the name strings, not the clip fields they are called after; Awake resolves
    // the clips from these names.
    f.Field("RacingBgm", racingBgmName);
    f.Field("MMIBgm", mmiBgmName);
}

void BgmSound::Awake() {
    // Only one player: a second copy (say, one placed in a scene) steps aside.
    if (BgmSound* other = Instance().get(); other && other != this && !other->destroyRequested()) {
        Object::Destroy(gameObject());
        return;
    }
    Instance() = this;
    if (TracksHeard()) GameSounds::StartMusic();
    RacingBgm = Resolve(racingBgmName, false);
    MMIBgm = Resolve(mmiBgmName, false);
    AudioSource* src = GetComponent<AudioSource>();
    if (!src) {
        src = gameObject()->AddComponent<AudioSource>();
        src->setPlayOnAwake(false);
    }
    src->setMusic(true);
    bgmSource = src;
}

void BgmSound::OnDestroy() {
    // A duplicate turned away by Awake is destroyed too, and must not clear the handle of the
    // player that stays.
    if (Instance().get() == this) Instance() = nullptr;
}

}  // namespace kr
