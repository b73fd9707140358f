/*
 * Turns the clip names given in the scene file into clips that all racers share. VisitFields ties
 * the file's keys to the names, and Awake then registers the component for get() and calls Load,
 * which looks each name up. Names and clips are kept separately, so a changed name has no effect
 * until Load runs again.
 */
#include "game/camera_fx/sound_resource.h"

#include "engine/audio/audio_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_singleton.h"
#include "game/camera_fx/game_sounds.h"

namespace kr {

KR_REGISTER_COMPONENT(SoundResource);

namespace {

// Built on first use, so it is ready whichever code asks for it first.
SceneSingleton<SoundResource>& Instance() {
    static SceneSingleton<SoundResource> instance;
    return instance;
}

// An empty name means that no sound is wanted and skips the lookup.
AudioClipPtr Find(const std::string& name) { return name.empty() ? nullptr : AudioClips::Find(name); }

std::vector<AudioClipPtr> FindAll(const std::vector<std::string>& names) {
    std::vector<AudioClipPtr> out;
    // A name without a clip still takes its place as null, because the lists are indexed by the
    // enums: dropping a missing HIT1 would make HIT2's clip answer for it.
    for (const std::string& n : names) out.push_back(Find(n));
    return out;
}

}  // namespace

SoundResource::~SoundResource() = default;

SoundResource* SoundResource::get() { return Instance().get(); }

AudioClipPtr SoundResource::At(const std::vector<AudioClipPtr>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

AudioClipPtr SoundResource::WeaponSoundByName(const std::string& name) const {
    // If a weapon is listed twice, the first entry wins.
    for (const GunSound& g : GunSounds)
        if (g.Weapon == name) return g.clipReload;
    return nullptr;
}

void SoundResource::Load() {
    // The effects must be registered before the lookups below, which find clips by their
    // registered names.
    GameSounds::RegisterEffects();
    ManHit = FindAll(names.manHit);
    WomanHit = FindAll(names.womanHit);
    Attack = FindAll(names.attack);
    Bike = FindAll(names.bike);
    Collider = FindAll(names.collider);
    WeaponWave = FindAll(names.weaponWave);
    // This list is appended to, while the others are replaced whole, so without the clear a second
    // Load would double it.
    GunSounds.clear();
    if (names.gunWeapons.size() != names.gunClips.size())
        Log::Error("SoundResource: {} GunSoundWeapons but {} GunSoundClips", names.gunWeapons.size(),
                   names.gunClips.size());
    // Pairs are made only as far as the shorter list reaches: three weapons and two clips give two
    // entries, and the third gun reloads silently.
    for (size_t i = 0; i < names.gunWeapons.size() && i < names.gunClips.size(); ++i)
        GunSounds.push_back({names.gunWeapons[i], Find(names.gunClips[i])});
    FinishSound = Find(names.finish);
    UpgradeSound = Find(names.upgrade);
    EatDiamond = Find(names.eatDiamond);
    Crash = Find(names.crash);
    EngineLoop = Find(names.engineLoop);
    StartCue = Find(names.startCue);
    LoseSting = Find(names.loseSting);
}

void SoundResource::VisitFields(FieldVisitor& f) {
    // The quoted keys are part of the file format; renaming one cuts existing scenes and prefabs
    // off from their clips.
    f.Field("ManHit", names.manHit);
    f.Field("WomanHit", names.womanHit);
    f.Field("Attack", names.attack);
    f.Field("Bike", names.bike);
    f.Field("Collider", names.collider);
    f.Field("WeaponWave", names.weaponWave);
    f.Field("GunSoundWeapons", names.gunWeapons);
    f.Field("GunSoundClips", names.gunClips);
    f.Field("FinishSound", names.finish);
    f.Field("UpgradeSound", names.upgrade);
    f.Field("EatDiamond", names.eatDiamond);
    f.Field("Crash", names.crash);
    f.Field("EngineLoop", names.engineLoop);
    f.Field("StartCue", names.startCue);
    f.Field("LoseSting", names.loseSting);
}

void SoundResource::Awake() {
    Instance().Register(this);
    Load();
}

void SoundResource::OnDestroy() {
    // Withdraws the component, so that get() does not go on handing out a destroyed one.
    Instance().Forget(this);
}

}  // namespace kr
