/*
 * Decodes WAV and Ogg Vorbis files into AudioClip objects and writes a clip back out as 16-bit
 * WAV. LoadAudioClip checks that the file exists and picks a decoder by extension; the decoder
 * passes its samples to an AudioClip factory, whose null result counts as a failure too. Load
 * errors go through Fail, so a result carries either a clip or a message with the path. The
 * decoders get raw buffers from SDL or stb_vorbis and have to release them on the error paths as
 * well.
 */
#include "engine/audio/clip_file.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace kr {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

AudioClipLoad Fail(const std::string& path, const std::string& why) {
    return {nullptr, "audio clip '" + path + "': " + why};
}

AudioClipLoad LoadWav(const std::string& path, const std::string& name) {
    SDL_AudioSpec wav{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
        return Fail(path, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    }
    if (wav.channels != 1 && wav.channels != 2) {
        SDL_FreeWAV(buf);
        return Fail(path, "has " + std::to_string(wav.channels) + " channels; only mono and stereo are supported");
    }
    // Let SDL turn any sample format into float at the file's own rate and channel count.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0) {
        SDL_FreeWAV(buf);
        return Fail(path, std::string("unsupported sample format (") + SDL_GetError() + ")");
    }
    // SDL_ConvertAudio works in place, so the buffer must hold the largest intermediate result and
    // not just the input: 1000 bytes of 16-bit samples grow to 2000 bytes of float.
    std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        return Fail(path, std::string("cannot convert samples (") + SDL_GetError() + ")");
    }
    // SDL_ConvertAudio is what fills in len_cvt, so when no conversion was needed the input length
    // is used instead.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(len);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Drops a trailing partial frame so left and right stay paired: 7 stereo floats become 6.
    samples.resize(samples.size() - samples.size() % wav.channels);
    auto clip = AudioClip::Create(name, std::move(samples), wav.channels, wav.freq);
    if (!clip) return Fail(path, "has no usable samples");
    return {clip, {}};
}

AudioClipLoad LoadOgg(const std::string& path, const std::string& name) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
    if (frames < 0 || !out) return Fail(path, "not a readable Ogg Vorbis file");
    if (channels != 1 && channels != 2) {
        std::free(out);
        return Fail(path, "has " + std::to_string(channels) + " channels; only mono and stereo are supported");
    }
    // The decoder returns frames per channel, so 1000 stereo frames are 2000 interleaved values.
    auto clip = AudioClip::FromInt16(name, std::span<const int16_t>(out, static_cast<size_t>(frames) * channels),
                                     channels, rate);
    std::free(out);
    if (!clip) return Fail(path, "has no usable samples");
    return {clip, {}};
}

// Writes the low byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44) goes
// out as 44 AC 00 00.
void PutU32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    f.write(b, 4);
}
void PutU16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
}

}  // namespace

AudioClipLoad LoadAudioClip(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a filesystem error does not throw; it ends up here as a missing
    // file.
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(path, "no such file");
    const std::filesystem::path p(path);
    const std::string ext = Lower(p.extension().string());
    const std::string name = p.stem().string();
    if (ext == ".wav") return LoadWav(path, name);
    if (ext == ".ogg") return LoadOgg(path, name);
    return Fail(path, "unknown sound format '" + ext + "' (expected .wav or .ogg)");
}

std::string SaveWav(const AudioClip& clip, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return "audio clip '" + path + "': cannot open for writing";
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. 1000 samples give 2036.
    PutU32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    PutU32(f, 16);
    PutU16(f, 1);  // integer PCM
    PutU16(f, channels);
    PutU32(f, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(f, rate * channels * 2);
    PutU16(f, static_cast<uint16_t>(channels * 2));
    PutU16(f, 16);
    f.write("data", 4);
    PutU32(f, dataBytes);
    for (float v : clip.samples()) {
        // Scaling by 32767 keeps both signs symmetric, so -1 becomes -32767. The clamp stops
        // louder samples from wrapping round in the 16-bit cast.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        PutU16(f, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    // Stream errors stick, so one check after the flush covers all the writes above.
    f.flush();
    if (!f) return "audio clip '" + path + "': write failed";
    return {};
}

}  // namespace kr
