#pragma once
// AudioClip: a sound held in memory as float PCM, mono or stereo, interleaved.
//
// Clips are shared and immutable once made; sources and backends hold them by
// std::shared_ptr<const AudioClip>. Most of the game's clips are synthesised at start-up
// (FromSignal); LoadAudioClip in clip_file.h reads WAV and OGG files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/synth/signal.h"

namespace kr {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Null when channels is not 1 or 2, the rate is not positive, or the sample count is not
    // a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int sampleRate);
    // 16-bit samples are scaled to [-1, 1).
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::span<const int16_t> interleaved, int channels,
                                                int sampleRate);
    static std::shared_ptr<AudioClip> FromSignal(std::string name, const synth::Signal& mono);
    // Interleaves two signals; the shorter is padded with silence. Null if the rates differ.
    static std::shared_ptr<AudioClip> FromStereo(std::string name, const synth::Signal& left,
                                                 const synth::Signal& right);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(rate_); }
    const std::vector<float>& samples() const { return samples_; }
    float sample(size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    // Unique for the life of the process: backends key their converted copies on it.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int rate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int rate_;
    uint64_t id_;
};

}  // namespace kr
