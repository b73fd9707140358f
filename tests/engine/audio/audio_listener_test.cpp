// Spatial sources play on their side of the listener and follow it while they play; others,
// and every source when no listener is there, play in the middle.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace kr {
namespace {

class AudioListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        loop = AudioClip::Create("engine", std::vector<float>(1000, 0.2f), 1, 1000);
    }
    void TearDown() override {
        Engine::Shutdown();
        Audio::Shutdown();
    }
    // Play on awake is off, so the voice starts with the test's own Play, once position, clip and
    // spatial flag are set. Looping keeps it going across frames.
    AudioSource* SourceAt(Vec3 at, bool spatial) {
        auto* go = GameObject::Create("Rider");
        go->transform()->setPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setSpatial(spatial);
        s->setClip(loop);
        s->setLoop(true);
        return s;
    }
    // Takes the last voice listed as the newest, since an earlier looping source may still play.
    // With no voice it gives -99, outside the pan range of -1 to 1, so a sound that never started
    // can't pass for one in the middle.
    float PanOfVoice() const {
        const auto voices = Audio::backend().voices();
        return voices.empty() ? -99.0f : voices.back().params.pan;
    }
    AudioClipPtr loop;
};

TEST_F(AudioListenerTest, ASpatialSourcePlaysOnItsSideAndFollowsIt) {
    auto* ears = GameObject::Create("Camera");
    ears->transform()->setPosition({0, 2, -6});
    ears->AddComponent<AudioListener>();
    AudioSource* rider = SourceAt({-3, 0, 0}, true);
    rider->Play();
    // Only the sideways offset counts: -3 / 6 = -0.5, though the listener also sits 2 higher and 6
    // further back.
    EXPECT_FLOAT_EQ(PanOfVoice(), -0.5f) << "3 units to the left of a 6-unit half width";
    rider->transform()->setPosition({12, 0, 0});
    // The frame carries the new position to the playing voice; 12 / 6 = 2 is then held at 1.
    Engine::Frame(0.02f);
    EXPECT_FLOAT_EQ(PanOfVoice(), 1.0f) << "past the side: as far right as it goes";
}

TEST_F(AudioListenerTest, TheListenersTurnCounts) {
    auto* ears = GameObject::Create("Camera");
    // Half a turn points the listener's right along world -x, so a source at x = -3 gets a
    // positive pan.
    ears->transform()->setEulerAngles({0, 180, 0});  // looking back down the road
    ears->AddComponent<AudioListener>();
    SourceAt({-3, 0, 5}, true)->Play();
    EXPECT_GT(PanOfVoice(), 0.0f) << "on the world's left is on the right of a camera looking back";
}

TEST_F(AudioListenerTest, PlainSourcesAndNoListenerPlayInTheMiddle) {
    SourceAt({-3, 0, 0}, true)->Play();
    EXPECT_FLOAT_EQ(PanOfVoice(), 0.0f) << "no listener";
    auto* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    SourceAt({-3, 0, 0}, false)->Play();
    EXPECT_FLOAT_EQ(PanOfVoice(), 0.0f) << "not spatial";
    // Destroyed at once, so current() must be null with no frame stepped in between.
    Object::DestroyImmediate(ears);
    EXPECT_EQ(AudioListener::current(), nullptr);
    EXPECT_FLOAT_EQ(AudioListener::PanOf({-3, 0, 0}), 0.0f) << "a destroyed listener hears nothing";
}

}  // namespace
}  // namespace kr
