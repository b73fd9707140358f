#include "game/camera_fx/bgm_sound.h"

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

void BgmSound::PlayBackgroundMusic(bool racing) {
    AudioSource* src = bgmSource.get();
    if (!src) return;
    const AudioClipPtr& clip = racing ? RacingBgm : MMIBgm;
    if (!clip || src->clip() == clip) return;
    src->setClip(clip);
    src->setLoop(true);
    src->Play();
    OnMusicSettingChanged();
}

void BgmSound::OnMusicSettingChanged() {
    if (AudioSource* src = bgmSource.get()) src->setMute(!MusicOn());
}

void BgmSound::VisitFields(FieldVisitor& f) {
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
    GameSounds::RegisterMusic();
    RacingBgm = racingBgmName.empty() ? nullptr : AudioClips::Find(racingBgmName);
    MMIBgm = mmiBgmName.empty() ? nullptr : AudioClips::Find(mmiBgmName);
    AudioSource* src = GetComponent<AudioSource>();
    if (!src) {
        src = gameObject()->AddComponent<AudioSource>();
        src->setPlayOnAwake(false);
    }
    bgmSource = src;
}

void BgmSound::OnDestroy() {
    if (Instance().get() == this) Instance() = nullptr;
}

}  // namespace kr
