/*
 * Plays a looped engine clip whose pitch and volume follow the racer's speed, using two audio
 * sources that take turns. Each Update gets the wanted loudness from targetGain, moves mLevel
 * towards sound or silence, lets StartVoice switch sources when the pitch has drifted far enough,
 * then sets both volumes. Setup must supply a racer and a clip first, or targetGain stays 0 and
 * nothing plays.
 */
#include "game/camera_fx/engine_tone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/camera_fx/sound_manager.h"
#include "game/camera_fx/sound_resource.h"
#include "game/core/fx_racer.h"

namespace kr {

KR_REGISTER_COMPONENT(EngineTone);

namespace {

// A rider's cruising speed and the fastest a boost goes, in units a second.
constexpr float kCruise = 30.0f;
constexpr float kBoost = 50.0f;

}  // namespace

float EngineTone::PitchAt(float speed) {
    const float s = std::clamp(speed, 0.0f, kBoost);
    // 0.55 at rest, 1.0 at cruise, 1.35 at full boost.
    if (s <= kCruise) return 0.55f + 0.45f * (s / kCruise);
    // At speed 40 this gives 1.0 + 0.35 * 10 / 20 = 1.175; at 30 both branches meet at 1.0, so the
    // tone does not jump.
    return 1.0f + 0.35f * ((s - kCruise) / (kBoost - kCruise));
}

float EngineTone::GainAt(float speed) {
    const float s = std::clamp(speed, 0.0f, kBoost);
    // Runs from 0.3 at rest to 0.55 at speed 50 and is never 0, which lets Update read a gain of 0
    // as a request for silence.
    return 0.3f + 0.25f * (s / kBoost);
}

void EngineTone::Setup(Component* racer, AudioClipPtr clip) {
    mRacer = racer;
    if (!clip)
        if (SoundResource* res = SoundResource::get()) clip = res->EngineLoop;
    mClip = std::move(clip);
    for (Handle<AudioSource>& v : mVoices) {
        if (v) continue;
        auto* s = gameObject()->AddComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setLoop(true);
        s->setVolume(0.0f);
        v = s;
    }
}

float EngineTone::pitch() const {
    if (mCurrent < 0) return 0.0f;
    const AudioSource* s = mVoices[mCurrent].get();
    return s && s->isPlaying() ? mPitches[mCurrent] : 0.0f;
}

float EngineTone::targetGain() const {
    const FxRacer* racer = AsFxRacer(mRacer.get());
    if (!racer || !mClip || !racer->FxEngineRunning() || !SoundManager::SoundOn() || Time::timeScale() <= 0.0f)
        return 0.0f;
    return GainAt(racer->FxSpeed());
}

void EngineTone::StartVoice(float p) {
    const int next = mCurrent < 0 ? 0 : 1 - mCurrent;
    AudioSource* s = mVoices[next].get();
    if (!s) return;
    s->setClip(mClip);
    s->setLoop(true);
    s->setPitch(p);
    s->setVolume(0.0f);
    s->Play();
    mPitches[next] = p;
    mCurrent = next;
    mFade = 0.0f;
}

void EngineTone::StopAll() {
    for (Handle<AudioSource>& v : mVoices)
        if (AudioSource* s = v.get()) s->Stop();
    mCurrent = -1;
    // Update starts a voice only when the last crossfade is finished, so leaving mFade below 1
    // here would block the next start.
    mFade = 1.0f;
    mLevel = 0.0f;
}

void EngineTone::Update() {
    const FxRacer* racer = AsFxRacer(mRacer.get());
    const float gain = targetGain();
    // Unscaled time lets the fade finish while the game is paused. A 0.015 s frame moves it by
    // 0.25, so a full fade takes four such frames.
    const float step = Time::unscaledDeltaTime() / FADE_TIME;
    mLevel = gain > 0.0f ? std::min(mLevel + step, 1.0f) : std::max(mLevel - step, 0.0f);
    if (mLevel <= 0.0f) {
        if (mCurrent >= 0) StopAll();
        return;
    }
    // With pitch 1.0 playing, a new voice starts at 1.03 or above, or at about 0.971 or below; the
    // logarithm makes the threshold the same ratio both ways.
    const float want = PitchAt(racer ? racer->FxSpeed() : 0.0f);
    // One crossfade at a time, so at most two voices sound.
    if (mFade >= 1.0f && (mCurrent < 0 || std::abs(std::log(want / mPitches[mCurrent])) >= std::log(PITCH_STEP)))
        StartVoice(want);
    if (mCurrent < 0) return;
    mFade = std::min(mFade + step, 1.0f);
    // While fading out gain is 0, so the volume is taken from the speed and scaled by the falling
    // mLevel; using gain directly would cut the sound at once.
    const float level = (gain > 0.0f ? gain : GainAt(racer ? racer->FxSpeed() : 0.0f)) * mLevel;
    // Equal power through the crossfade keeps the loudness even.
    const float in = std::sin(mFade * 1.5707963f), out = std::cos(mFade * 1.5707963f);
    if (AudioSource* s = mVoices[mCurrent].get()) s->setVolume(level * in);
    if (AudioSource* s = mVoices[1 - mCurrent].get()) {
        if (mFade >= 1.0f) {
            if (s->isPlaying()) s->Stop();
        } else {
            s->setVolume(level * out);
        }
    }
}

void EngineTone::OnDisable() { StopAll(); }

}  // namespace kr
