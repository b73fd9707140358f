// AudioSource on real game objects driven by engine frames, against the null backend:
// "this source is playing that clip, looping" is what race and screen tests will check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_field_reader.h"
#include "engine/core/log.h"

namespace kr {
namespace {

// Frame counts in the tests follow from this step: 50 frames make one second, so 100 frames are
// two.
constexpr float kFrame = 0.02f;

AudioClipPtr Clip(const char* name, float seconds) {
    // At 1000 Hz mono one sample is one millisecond, so 0.5 seconds gives 500 samples and clip
    // lengths compare directly with frame time.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
    }
    void TearDown() override {
        Engine::Shutdown();
        Audio::Shutdown();
        // Registered clips and the music mute and volume are static state that outlives a fixture.
        // Without these resets a test that registers "sfx/boost" or halves the music volume would
        // leak into the next one.
        AudioClips::Clear();
        Music::setMute(false);
        Music::setVolume(1.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
    }
    // The backend's record of the voice playing this clip, if any.
    const VoiceInfo* VoiceOf(const AudioClipPtr& clip) {
        // The snapshot is kept in the fixture because the returned pointer points into it. Each
        // call replaces it, so a pointer from an earlier call must not be used afterwards. When
        // several voices share a clip, the first one is returned.
        voices_ = Audio::backend().voices();
        for (const VoiceInfo& v : voices_) {
            if (v.clip == clip) return &v;
        }
        return nullptr;
    }
    std::vector<VoiceInfo> voices_;
};

TEST_F(AudioSourceTest, LoopingPlayKeepsGoingAcrossFramesUntilStopped) {
    auto* src = GameObject::Create("Bike")->AddComponent<AudioSource>();
    auto loop = Clip("boost_loop", 0.5f);
    src->setClip(loop);
    src->setLoop(true);
    src->setVolume(0.6f);
    src->Play();
    Frames(100);  // two seconds: four times the clip's length
    EXPECT_TRUE(src->isPlaying());
    const VoiceInfo* v = VoiceOf(loop);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->params.loop);
    EXPECT_FLOAT_EQ(v->params.volume, 0.6f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(VoiceOf(loop), nullptr);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto* src = GameObject::Create("Rider")->AddComponent<AudioSource>();
    src->setVolume(0.5f);
    auto hit = Clip("hit", 0.1f);
    // A one-shot's own scale multiplies the source volume: 0.5 * 0.8 = 0.4 for the first and 0.5 *
    // 1.0 = 0.5 for the second. The same clip is used twice to show that the second call does not
    // cut off the first.
    src->PlayOneShot(hit, 0.8f);
    src->PlayOneShot(hit, 1.0f);
    EXPECT_EQ(src->oneShotsPlaying(), 2);
    EXPECT_FALSE(src->isPlaying()) << "one-shots are not the Play sound";
    auto voices = Audio::backend().voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].params.volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].params.volume, 0.5f);
    EXPECT_FALSE(voices[0].params.loop);
    // The clip lasts 0.1 s, which is exactly five frames. Checking after four and after six keeps
    // clear of rounding at the boundary itself.
    Frames(4);  // 0.08 s
    EXPECT_EQ(src->oneShotsPlaying(), 2);
    Frames(2);  // 0.12 s
    EXPECT_EQ(src->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, SoundsStillEndAfterTheEngineRestarts) {
    Engine::Init({});  // a restart forgets every system, the audio hook included
    auto* src = GameObject::Create("Rider")->AddComponent<AudioSource>();
    // SetUp has already called Init once and Audio::Init is not repeated here, so the count can
    // only drop to zero if frames still reach the audio side after the second Init.
    src->PlayOneShot(Clip("hit", 0.1f));
    Frames(6);
    EXPECT_EQ(src->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeAppliesAtOnce) {
    auto* src = GameObject::Create("Bike")->AddComponent<AudioSource>();
    auto hum = Clip("hum", 1.0f);
    auto hit = Clip("hit", 1.0f);
    src->setClip(hum);
    src->setLoop(true);
    src->Play();
    src->PlayOneShot(hit, 0.5f);
    // Both voices stay alive at volume zero. Stopping them instead would lose the loop's position
    // and make VoiceOf return null in the next checks.
    src->setMute(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(VoiceOf(hum)->params.volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf(hit)->params.volume, 0.0f);
    src->setMute(false);
    // The new volume reaches running voices with no frame in between. The one-shot keeps its own
    // scale, so it lands on 0.8 * 0.5 = 0.4 while the loop gets the full 0.8.
    src->setVolume(0.8f);
    EXPECT_FLOAT_EQ(VoiceOf(hum)->params.volume, 0.8f);
    EXPECT_FLOAT_EQ(VoiceOf(hit)->params.volume, 0.4f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldSoundAndReplayRestarts) {
    auto* src = GameObject::Create("Bike")->AddComponent<AudioSource>();
    auto a = Clip("start", 1.0f);
    auto b = Clip("loop", 1.0f);
    src->setClip(a);
    src->Play();
    src->setClip(a);  // the same clip: nothing changes
    EXPECT_TRUE(src->isPlaying());
    // A different clip stops the current sound but does not start the new one; that takes another
    // Play.
    src->setClip(b);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(VoiceOf(a), nullptr);
    src->Play();
    src->Play();
    EXPECT_EQ(Audio::backend().voices().size(), 1u) << "a second Play replaces the first";
    // Clearing the clip counts as a change too, so the voice of the old clip has to go.
    src->setClip(nullptr);
    EXPECT_EQ(Audio::backend().voices().size(), 0u);
    src->Play();  // no clip: nothing, quietly
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsItsSounds) {
    GameObject* go = GameObject::Create("Bike");
    auto* src = go->AddComponent<AudioSource>();
    auto hum = Clip("hum", 1.0f);
    src->setClip(hum);
    src->setLoop(true);
    src->Play();
    // The same clip now runs once as the loop and once as a one-shot, so an empty voice list after
    // disabling proves that both kinds were stopped.
    src->PlayOneShot(hum);
    src->setEnabled(false);
    EXPECT_TRUE(Audio::backend().voices().empty());

    // Capture begins just before the refused Play, which must leave a warning naming the clip and
    // start nothing.
    LogCapture log;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "cannot play 'hum' while disabled"));

    src->setEnabled(true);
    src->setPlayOnAwake(false);
    src->Play();
    Object::Destroy(go);
    // The voices are checked one frame after Destroy. The hum loops, so it cannot have ended by
    // itself in those 0.02 s.
    Frames(1);
    EXPECT_TRUE(Audio::backend().voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectComesOn) {
    GameObject* go = GameObject::Create("Siren");
    // The object is switched off before the component is added, so the source does not come on
    // until its clip and loop flag are set. Play on awake is never switched on here, which makes
    // this a check of its default as well.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    auto siren = Clip("siren", 1.0f);
    src->setClip(siren);
    src->setLoop(true);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    // Switching the object off stops the sound, so the last check below starts from silence and
    // only the changed flag can decide its outcome.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->setPlayOnAwake(false);
    go->SetActive(true);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, FieldsFromAFileNameARegisteredClip) {
    auto boost = Clip("boost", 1.0f);
    // The "clip" field holds a name, so the clip must be registered under it before the fields are
    // read.
    AudioClips::Register("sfx/boost", boost);
    GameObject* go = GameObject::Create("Bike");
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    const nlohmann::json fields = {{"clip", "sfx/boost"}, {"loop", true}, {"volume", 0.3}, {"pitch", 1.25}};
    JsonFieldReader reader(fields, "bike.json", "/components/0", JsonFieldReader::Mode::Values);
    src->VisitFields(reader);
    // An empty result means VisitFields asked for all four keys; a misspelt or unhandled field
    // would be listed here.
    EXPECT_TRUE(reader.UnknownKeys({}).empty());
    go->SetActive(true);
    EXPECT_EQ(src->clip(), boost);
    ASSERT_TRUE(src->isPlaying());
    const VoiceInfo* v = VoiceOf(boost);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->params.loop);
    EXPECT_FLOAT_EQ(v->params.volume, 0.3f);
    EXPECT_FLOAT_EQ(v->params.pitch, 1.25f);
    EXPECT_TRUE(ComponentRegistry::Has("AudioSource"));
}

TEST_F(AudioSourceTest, AMissingClipNameIsAnErrorNamingIt) {
    // Capture starts before the fields are read, so the error is caught whether it is logged while
    // reading or when the object comes on.
    LogCapture log;
    GameObject* go = GameObject::Create("Bike");
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    const nlohmann::json fields = {{"clip", "sfx/nothing"}};
    JsonFieldReader reader(fields, "bike.json", "/components/0", JsonFieldReader::Mode::Values);
    src->VisitFields(reader);
    go->SetActive(true);
    EXPECT_EQ(src->clip(), nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'sfx/nothing'"));
    // Setting a clip by name from code reports an unknown name through its return value.
    EXPECT_FALSE(src->setClipByName("sfx/also_nothing"));
}

TEST_F(AudioSourceTest, ACloneCopiesSettingsNotSounds) {
    auto* src = GameObject::Create("Bike")->AddComponent<AudioSource>();
    auto hum = Clip("hum", 1.0f);
    src->setClip(hum);
    src->setLoop(true);
    src->setPitch(1.5f);
    src->Play();
    // The source is playing when it is cloned, so the silent copy shows that the running voice is
    // not carried over with the settings.
    auto copy = src->Clone();
    auto* c = dynamic_cast<AudioSource*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), hum);
    EXPECT_TRUE(c->loop());
    EXPECT_FLOAT_EQ(c->pitch(), 1.5f);
    EXPECT_FALSE(c->isPlaying());
    // Had the copy kept the original's voice id, destroying it here could stop a sound it does not
    // own.
    copy.reset();
    EXPECT_TRUE(src->isPlaying()) << "the copy going away leaves the original's sound alone";
}

TEST_F(AudioSourceTest, MusicKeepsOneTrackAndTheMuteSwitch) {
    // The cast gives access to musicVolume on the null backend. A reference cast throws if another
    // backend is active, so the test fails at once.
    auto& null = dynamic_cast<NullAudioBackend&>(Audio::backend());
    auto menu = Clip("menu", 3.0f);
    auto race = Clip("race", 3.0f);
    Music::setVolume(0.5f);
    Music::Play(menu);
    Frames(200);  // four seconds: past the end, so it must be looping
    EXPECT_TRUE(Music::isPlaying());
    EXPECT_EQ(Music::clip(), menu);
    EXPECT_FLOAT_EQ(null.musicVolume(), 0.5f);
    Music::setMute(true);
    EXPECT_FLOAT_EQ(null.musicVolume(), 0.0f);
    Music::Play(race);
    EXPECT_EQ(Music::clip(), race);
    EXPECT_FLOAT_EQ(null.musicVolume(), 0.0f) << "mute outlasts a change of track";
    Music::setMute(false);
    EXPECT_FLOAT_EQ(null.musicVolume(), 0.5f);
    // The same track is already looping, so this call must restart it with the new loop flag. 151
    // frames are 3.02 s, just past its three seconds; a loop left over from before would still be
    // playing.
    Music::Play(race, false);
    Frames(151);
    EXPECT_FALSE(Music::isPlaying());
    Music::Play(menu);
    Music::Stop();
    EXPECT_EQ(Music::clip(), nullptr);
}

}  // namespace
}  // namespace kr
