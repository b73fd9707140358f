#pragma once
// BgmSound: the background music player, one per process, kept across scene loads. It plays
// the menu track at home and the race track while racing, and follows the music switch.
//
//   BgmSound::GetInstance()->PlayBackgroundMusic(false);   // menu track (a no-op if playing)
//   BgmSound::GetInstance()->OnMusicSettingChanged();       // after the switch was flipped
//
// The tracks are synthesised on a worker thread when the player is made, so loading a scene
// never waits for them: a track asked for before it is ready starts as soon as it is (the
// latest request wins). Without an audio device (headless runs) nobody hears them, so they
// are never made and the player plays nothing.
//
// The resource "BgmSound" (assets/resources/BgmSound.json) names the two tracks:
//   {"type": "BgmSound", "RacingBgm": "music/race", "MMIBgm": "music/menu"}
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class BgmSound final : public Component {
    KR_COMPONENT(BgmSound)
public:
    static constexpr const char* RESOURCE = "BgmSound";

    BgmSound() = default;
    BgmSound(const BgmSound& other)
        : Component(other), racingBgmName(other.racingBgmName), mmiBgmName(other.mmiBgmName) {}
    ~BgmSound() override;

    // The player, made from the resource "BgmSound" on first use; null (with an error line)
    // only when the resource is missing.
    static BgmSound* GetInstance();
    static BgmSound* _instance();

    AudioClipPtr RacingBgm;
    AudioClipPtr MMIBgm;
    Handle<AudioSource> bgmSource;
    std::string racingBgmName;
    std::string mmiBgmName;

    void PlayBackgroundMusic(bool racing);
    // A requested track is not ready yet.
    bool pending() const { return mPending; }
    // Waits until both tracks are made (and starts a pending one); for tests and tools.
    void WaitForTracks();
    // Mutes the music when the switch is off and unmutes it when it is on again.
    void OnMusicSettingChanged();
    static bool MusicOn();
    // Whether the synthesised tracks are made at all: only for an open audio device.
    static bool TracksHeard();

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioClipPtr Resolve(const std::string& name, bool wait);
    void TryStartPending();

    bool mPending = false;
    bool mPendingRacing = false;
};

}  // namespace kr
