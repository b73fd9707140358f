/*
 * Holds the summed mix under a ceiling with one gain shared by all channels, which keeps the
 * stereo balance, and computes left and right gains for a pan.
 */
#include "engine/audio/master_bus.h"

#include <algorithm>
#include <cmath>

namespace kr {

MasterLimiter::MasterLimiter(int sampleRate, int channels)
    : mChannels(std::max(1, channels)),
      // Linear recovery: from no gain to unity in kLimiterRelease seconds.
      mReleasePerFrame(1.0f / (kLimiterRelease * static_cast<float>(std::max(1, sampleRate)))) {}

void MasterLimiter::Process(float* samples, int frames) {
    long long overloads = 0;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * mChannels;
        float peak = 0.0f;
        for (int c = 0; c < mChannels; ++c) peak = std::max(peak, std::abs(frame[c]));
        if (peak >= 1.0f) ++overloads;
        // Recovery comes before the check, so the gain applied always fits this frame: a peak of
        // 1.78 at unity gain sets it to 0.89 / 1.78 = 0.5.
        mGain = std::min(1.0f, mGain + mReleasePerFrame);
        if (peak * mGain > kCeiling) mGain = kCeiling / peak;
        for (int c = 0; c < mChannels; ++c) frame[c] *= mGain;
    }
    if (overloads) mOverloads.fetch_add(overloads, std::memory_order_relaxed);
}

StereoGains PanGains(float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives 1 - 0.65 * 0.5 = 0.675 on the left and 1 on the right.
    const float far = 1.0f - (1.0f - kFarSideAtFullPan) * std::abs(p);
    return p < 0.0f ? StereoGains{1.0f, far} : StereoGains{far, 1.0f};
}

}  // namespace kr
