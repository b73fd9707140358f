/*
 * Plays sounds and music through SDL_mixer. Open starts the device, reads back the spec it got and
 * installs the music and limiter callbacks, which run on the audio thread. Play converts a clip to
 * the device's format, caches the bytes, starts a mixer channel and records a voice that later
 * calls find by id. The mixer reuses channels, so a voice counts as playing only while Live
 * confirms that its channel still holds it. Update must be called regularly to drop ended voices
 * and free conversions no longer needed.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/master_bus.h"
#include "engine/core/log.h"

namespace kr {
namespace {

// The mix runs in float whatever the hardware takes (SDL converts after the limiter).
struct DeviceSpec {
    // Starting values only: Open overwrites them with what the device really runs at, and
    // conversions depend on that.
    int freq = 44100;
    Uint16 format = AUDIO_F32SYS;
    int channels = 2;
};

// The clip's float samples, resampled (pitch) and converted to the device's format.
std::vector<Uint8> ConvertForDevice(const AudioClip& clip, float pitch, const DeviceSpec& dev) {
    // Pitch is made by misstating the source rate: a 22050 Hz clip at pitch 2 is declared as 44100
    // Hz, so it plays an octave up in half the time. The floor of 1 keeps a tiny pitch from
    // rounding to a rate of 0.
    const int srcRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * pitch)));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), srcRate, dev.format,
                           static_cast<Uint8>(dev.channels), dev.freq);
    std::vector<Uint8> out;
    if (!stream) return out;
    const auto& s = clip.samples();
    SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(float)));
    // The resampler may hold back the last samples while it waits for more input; flushing
    // releases them, or the clip's tail would be lost.
    SDL_AudioStreamFlush(stream);
    out.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    // Trims to the bytes really read. An error is negative and leaves the result empty, which
    // callers treat as nothing to play.
    out.resize(static_cast<size_t>(std::max(0, got)));
    SDL_FreeAudioStream(stream);
    return out;
}

int MixVolume(float v, float headroom) {
    // The mixer takes whole steps up to 128: an effect at 0.5 gives 0.5 * 0.12 * 128 = 7.68, so 8,
    // and one at full volume gives 15.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

void ApplyPan(int channel, float pan, int deviceChannels) {
    if (deviceChannels < 2) return;  // a mono device plays every sound in the middle
    const StereoGains g = PanGains(pan);
    // Full right gives 0.35 * 255 = 89 on the left and 255 on the right. In the middle both are
    // 255, which makes SDL_mixer drop the panning effect.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(g.left * 255.0f)), static_cast<Uint8>(std::lround(g.right * 255.0f)));
}

// The master bus, on the audio thread after the mixer has summed every channel and the music.
struct PostMix {
    MasterLimiter limiter;
    int channels;
};

void SDLCALL LimitMix(void* udata, Uint8* stream, int len) {
    auto* bus = static_cast<PostMix*>(udata);
    // The length is in bytes: 8192 / 4 / 2 channels = 1024 frames. The cast holds only for float
    // output, so Open installs this callback for that format alone.
    bus->limiter.Process(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)) / bus->channels);
}

// A converted clip the mixer reads from; the bytes must outlive every channel playing it.
struct CachedChunk {
    // Weak, so that the cache does not keep a clip alive; its expiry tells PurgeChunks that the
    // copy may go.
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> bytes;
    // Points into bytes without copying them, so the vector must not be resized while the chunk
    // exists.
    Mix_Chunk* chunk = nullptr;
};

// Music is mixed on the audio thread; everything it reads sits behind this mutex.
struct MusicStream {
    std::mutex mutex;
    std::vector<Uint8> pcm;
    size_t pos = 0;
    bool loop = false;
    bool playing = false;
    int volume = MIX_MAX_VOLUME;
    Uint16 format = AUDIO_F32SYS;
    size_t frameBytes = 4;
};

void SDLCALL MixMusic(void* udata, Uint8* stream, int len) {
    auto* m = static_cast<MusicStream*>(udata);
    std::lock_guard lock(m->mutex);
    size_t done = 0;
    const size_t want = static_cast<size_t>(len);
    // One request can span the end of a track: with 4096 bytes wanted and 1000 left, a looping
    // track supplies 1000, rewinds and supplies 3096. A track that does not loop leaves the rest
    // of the buffer as it was.
    while (m->playing && done < want) {
        if (m->pos >= m->pcm.size()) {
            // The test for an empty buffer matters when looping: rewinding would supply no bytes
            // and this loop would never end.
            if (!m->loop || m->pcm.empty()) {
                m->playing = false;
                break;
            }
            m->pos = 0;
        }
        const size_t n = std::min(want - done, m->pcm.size() - m->pos);
        // Adds onto what the mixer already holds (silence at this point), with volume.
        SDL_MixAudioFormat(stream + done, m->pcm.data() + m->pos, m->format, static_cast<Uint32>(n), m->volume);
        done += n;
        m->pos += n;
    }
}

}  // namespace

struct SdlMixerBackend::Impl {
    DeviceSpec dev;
    // Keyed by clip id and pitch in hundredths, since each pitch needs its own resampled copy.
    std::map<std::pair<uint64_t, long>, std::unique_ptr<CachedChunk>> chunks;

    struct Voice {
        VoiceInfo info;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    std::vector<Voice> voices;
    // The voice that last took each channel, 0 for none. It tells a voice from a later one on the
    // same channel, even if both play the same chunk.
    std::array<VoiceId, kMaxVoices> channelVoice{};

    MusicStream music;
    AudioClipPtr musicClip;
    std::unique_ptr<PostMix> bus;

    // If voice 10 ended on channel 3 and voice 12 started there, the channel is busy but its id is
    // 12, so voice 10 is not live.
    bool Live(const Voice& v) const {
        return v.channel >= 0 && channelVoice[v.channel] == v.info.id && Mix_Playing(v.channel) &&
               Mix_GetChunk(v.channel) == v.chunk;
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch) {
        // Pitches that round alike share a copy: 1.004 and 1.0 both give 100, and whichever came
        // first decides the sound.
        const auto key = std::make_pair(clip->id(), std::lround(pitch * 100.0f));
        auto it = chunks.find(key);
        if (it != chunks.end()) return it->second->chunk;
        auto c = std::make_unique<CachedChunk>();
        c->clip = clip;
        c->bytes = ConvertForDevice(*clip, pitch, dev);
        // A failed conversion is not cached, so the next Play tries again.
        if (c->bytes.empty()) return nullptr;
        c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), static_cast<Uint32>(c->bytes.size()));
        if (!c->chunk) return nullptr;
        Mix_Chunk* chunk = c->chunk;
        chunks.emplace(key, std::move(c));
        return chunk;
    }

    // Converted copies of clips nobody holds any more, and that no channel still plays.
    void PurgeChunks() {
        for (auto it = chunks.begin(); it != chunks.end();) {
            if (it->second->clip.expired()) {
                bool inUse = false;
                // Mix_FreeChunk halts any channel playing the chunk, so freeing one in use would
                // cut its sound short.
                for (int ch = 0; ch < kMaxVoices; ++ch) inUse |= Mix_Playing(ch) && Mix_GetChunk(ch) == it->second->chunk;
                if (!inUse) {
                    Mix_FreeChunk(it->second->chunk);
                    it = chunks.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
};

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Only the rate and channel count may differ from the request; for the format SDL converts. At
    // 44100 Hz a buffer of 1024 frames lasts about 23 ms.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        if (error) *error = std::string("cannot open an audio device (") + Mix_GetError() + ")";
        // Balances the successful SDL_InitSubSystem above, as SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    Impl& m = *b->impl_;
    Mix_QuerySpec(&m.dev.freq, &m.dev.format, &m.dev.channels);
    // Matches the size of channelVoice, which is indexed by channel number.
    Mix_AllocateChannels(kMaxVoices);
    m.music.format = m.dev.format;
    m.music.frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(m.dev.format) / 8 * m.dev.channels);
    // The callback can run from here on, so the format is filled in first. It keeps a raw pointer
    // into Impl, which stays at one heap address when the backend's unique_ptr is moved.
    Mix_HookMusic(MixMusic, &m.music);
    if (m.dev.format == AUDIO_F32SYS) {
        m.bus.reset(new PostMix{MasterLimiter(m.dev.freq, m.dev.channels), m.dev.channels});
        Mix_SetPostMix(LimitMix, m.bus.get());
    } else {
        Log::Warn("audio: the device mixes in format 0x{:x}, not float: playing without the limiter", m.dev.format);
    }
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // The callbacks come off first because they read the music buffer and the limiter, which are
    // destroyed with impl_.
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    if (const long long n = limiterOverloads(); n > 0)
        Log::Info("audio: the mix reached full scale in {} frames; the limiter held them under {:.1f} dBFS", n,
                  20.0 * std::log10(kCeiling));
    Mix_HaltChannel(-1);
    // Frees the mixer's headers only; the samples belong to the cached vectors, released by the
    // clear that follows.
    for (auto& [key, c] : impl_->chunks) Mix_FreeChunk(c->chunk);
    impl_->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return 0;
    Impl& m = *impl_;
    const float pitch = params.pitch > 0.0f ? params.pitch : 1.0f;
    Mix_Chunk* chunk = m.ChunkFor(clip, pitch);
    if (!chunk) return 0;
    // The first -1 asks for any free channel, and the call fails when all are busy, so no running
    // sound is cut off. As a loop count, -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0 || channel >= kMaxVoices) return 0;
    // Set on every Play, because a mixer channel keeps the volume of the sound before it.
    Mix_Volume(channel, MixVolume(params.volume, params.music ? kMusicHeadroom : kVoiceHeadroom));
    ApplyPan(channel, params.pan, m.dev.channels);
    Impl::Voice v;
    v.info = {NewVoiceId(), clip, params};
    // The stored settings are the corrected ones, so voices() reports what is in effect.
    v.info.params.pitch = pitch;
    v.info.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    v.info.params.pan = std::clamp(params.pan, -1.0f, 1.0f);
    v.channel = channel;
    v.chunk = chunk;
    m.channelVoice[channel] = v.info.id;
    m.voices.push_back(v);
    return v.info.id;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    Impl& m = *impl_;
    for (auto it = m.voices.begin(); it != m.voices.end(); ++it) {
        if (it->info.id != voice) continue;
        if (m.Live(*it)) Mix_HaltChannel(it->channel);
        m.channelVoice[it->channel] = 0;
        m.voices.erase(it);
        return;
    }
}

void SdlMixerBackend::StopAll() {
    Mix_HaltChannel(-1);
    impl_->voices.clear();
    impl_->channelVoice.fill(0);
}

// Asks the mixer directly, so a sound that has ended reads as stopped even before Update removes
// it.
bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    for (const auto& v : impl_->voices) {
        if (v.info.id == voice) return impl_->Live(v);
    }
    return false;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    for (auto& v : impl_->voices) {
        // Without the Live test, an old id could change the level of a newer sound on the same
        // channel.
        if (v.info.id == voice && impl_->Live(v)) {
            v.info.params.volume = std::clamp(volume, 0.0f, 1.0f);
            Mix_Volume(v.channel, MixVolume(volume, v.info.params.music ? kMusicHeadroom : kVoiceHeadroom));
        }
    }
}

void SdlMixerBackend::SetPan(VoiceId voice, float pan) {
    for (auto& v : impl_->voices) {
        if (v.info.id == voice && impl_->Live(v)) {
            v.info.params.pan = std::clamp(pan, -1.0f, 1.0f);
            ApplyPan(v.channel, v.info.params.pan, impl_->dev.channels);
        }
    }
}

std::vector<VoiceInfo> SdlMixerBackend::voices() const {
    std::vector<VoiceInfo> out;
    for (const auto& v : impl_->voices) {
        if (impl_->Live(v)) out.push_back(v.info);
    }
    return out;
}

void SdlMixerBackend::PlayMusic(const AudioClipPtr& clip, bool loop, float volume) {
    Impl& m = *impl_;
    // Converting a whole track is slow, so it is done before taking the lock the audio thread
    // needs. A null clip gives an empty buffer, which stops the music.
    std::vector<Uint8> pcm = clip ? ConvertForDevice(*clip, 1.0f, m.dev) : std::vector<Uint8>{};
    {
        std::lock_guard lock(m.music.mutex);
        m.music.pcm.swap(pcm);
        m.music.pos = 0;
        m.music.loop = loop;
        m.music.volume = MixVolume(volume, kMusicHeadroom);
        m.music.playing = !m.music.pcm.empty();
    }
    m.musicClip = m.music.playing ? clip : nullptr;
    // The old track's bytes (now in pcm) are freed here, outside the lock.
}

void SdlMixerBackend::StopMusic() {
    Impl& m = *impl_;
    // Declared outside the locked block so that the track's memory is freed after the lock is
    // released.
    std::vector<Uint8> old;
    {
        std::lock_guard lock(m.music.mutex);
        m.music.playing = false;
        m.music.pcm.swap(old);
    }
    m.musicClip.reset();
}

void SdlMixerBackend::SetMusicVolume(float volume) {
    std::lock_guard lock(impl_->music.mutex);
    impl_->music.volume = MixVolume(volume, kMusicHeadroom);
}

bool SdlMixerBackend::IsMusicPlaying() const {
    std::lock_guard lock(impl_->music.mutex);
    return impl_->music.playing;
}

// A track can end on the audio thread before Update clears musicClip, so the stream is asked
// first.
AudioClipPtr SdlMixerBackend::musicClip() const { return IsMusicPlaying() ? impl_->musicClip : nullptr; }

void SdlMixerBackend::Update(float) {
    Impl& m = *impl_;
    std::erase_if(m.voices, [&m](const Impl::Voice& v) {
        if (m.Live(v)) return false;
        // The channel is given up only if it still names this voice; a newer voice may have taken
        // it.
        if (v.channel >= 0 && m.channelVoice[v.channel] == v.info.id) m.channelVoice[v.channel] = 0;
        return true;
    });
    // Runs after ended voices are dropped, since each holds its clip: one whose last holder was
    // such a voice can be purged in the same call.
    m.PurgeChunks();
    if (!IsMusicPlaying()) m.musicClip.reset();
}

int SdlMixerBackend::deviceFrequency() const { return impl_->dev.freq; }
int SdlMixerBackend::deviceChannels() const { return impl_->dev.channels; }
// Stays 0 when the device does not mix in float, as no limiter is installed then.
long long SdlMixerBackend::limiterOverloads() const { return impl_->bus ? impl_->bus->limiter.overloads() : 0; }

}  // namespace kr
