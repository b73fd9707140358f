/*
 * Makes in-memory clips from float, 16-bit or synthesised samples. The converting factories only
 * prepare interleaved floats and hand them to Create, which does the validation, so a null from it
 * passes straight to their callers.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>

namespace kr {
namespace {
// Atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> gNextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), rate_(rate), id_(gNextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int sampleRate) {
    // The channel test comes first, which keeps the modulo from dividing by zero. Seven samples in
    // stereo are refused; an empty list passes and gives a clip of zero frames.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.size() % channels != 0) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const int16_t> interleaved, int channels,
                                                int sampleRate) {
    std::vector<float> f(interleaved.size());
    // -32768 becomes exactly -1, and 32767 ends just below 1.
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<float>(interleaved[i]) / 32768.0f;
    return Create(std::move(name), std::move(f), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromSignal(std::string name, const synth::Signal& mono) {
    return Create(std::move(name), mono.samples, 1, mono.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromStereo(std::string name, const synth::Signal& left,
                                                 const synth::Signal& right) {
    if (left.sampleRate != right.sampleRate) return nullptr;
    const size_t n = std::max(left.size(), right.size());
    // Zeros are the padding: with 3 left and 2 right samples there are 6 slots, and the last right
    // one, s[5], stays 0.
    std::vector<float> s(n * 2, 0.0f);
    for (size_t i = 0; i < left.size(); ++i) s[2 * i] = left[i];
    for (size_t i = 0; i < right.size(); ++i) s[2 * i + 1] = right[i];
    return Create(std::move(name), std::move(s), 2, left.sampleRate);
}

}  // namespace kr
