#pragma once
// The last stage of the device mix, and the pan law the voices use.
//
// Every voice and the music come in with headroom (kVoiceHeadroom, kMusicHeadroom), so a
// few loud sounds together still sum below full scale; the limiter then holds the summed
// signal under kCeiling: its gain drops at once to whatever a sample needs and comes back
// over kLimiterRelease, so the device never receives a sample it would clip.
//
//   MasterLimiter limiter(channels);
//   limiter.Process(floatSamples, frames);   // on the audio thread, after the mix
#include <atomic>

namespace kr {

// The effects are made hotter than the music: these put a hit a few dB over the music's
// bed, not fifteen.
inline constexpr float kVoiceHeadroom = 0.12f;   // -18 dB on every sound effect
inline constexpr float kMusicHeadroom = 0.9f;    // -1 dB on the music
inline constexpr float kCeiling = 0.89f;         // -1 dBFS
inline constexpr float kLimiterRelease = 0.15f;  // seconds back to unity gain

class MasterLimiter {
public:
    MasterLimiter(int sampleRate, int channels);
    // Interleaved float frames, in place.
    void Process(float* samples, int frames);
    float gain() const { return mGain; }
    // Frames whose input reached full scale: what the mix before the limiter would have clipped.
    long long overloads() const { return mOverloads.load(std::memory_order_relaxed); }

private:
    int mChannels;
    float mReleasePerFrame;
    float mGain = 1.0f;
    std::atomic<long long> mOverloads{0};  // written on the audio thread
};

// Gains for a pan from -1 (left) to +1 (right): the side towards the sound keeps its full
// level and the far side drops, down to kFarSideAtFullPan, so a sound in the middle plays as
// it did in mono and no sound ever vanishes from one ear.
inline constexpr float kFarSideAtFullPan = 0.35f;
struct StereoGains {
    float left, right;
};
StereoGains PanGains(float pan);

}  // namespace kr
