/*
 * Keeps one process-wide map from names to shared clips and fills it on demand: a lookup that
 * misses tries a sound file under the search folder, and a clip that loads is stored under the
 * requested name, so later lookups stop at the map. A failed lookup stores nothing, so the next
 * one goes to disk again. The map and the folder sit in one static object with no lock around
 * them.
 */
#include "engine/audio/audio_clips.h"

#include <filesystem>
#include <map>

#include "engine/audio/clip_file.h"
#include "engine/core/content_directory.h"
#include "engine/core/log.h"

namespace kr {
namespace {

struct Registry {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::string dir = ContentDirectory::Path("sounds");
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void AudioClips::Register(const std::string& name, AudioClipPtr clip) {
    if (!clip) {
        R().clips.erase(name);
        return;
    }
    R().clips[name] = std::move(clip);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    auto it = R().clips.find(name);
    if (it != R().clips.end()) return it->second;
    namespace fs = std::filesystem;
    // Names are relative paths inside the search folder; anything climbing out is refused.
    const fs::path rel = fs::path(std::string(name)).lexically_normal();
    // Normalising comes first, so "sfx/../hit" becomes "hit" and passes, while "a/../../b" becomes
    // "../b" and is refused.
    if (!name.empty() && !rel.is_absolute() && !rel.empty() && *rel.begin() != "..") {
        for (const char* ext : {".wav", ".ogg"}) {
            // The extension is appended, not replaced, so a dot in the name survives: "hit.v2"
            // looks for hit.v2.wav.
            const fs::path file = fs::path(R().dir) / (rel.string() + ext);
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            AudioClipLoad load = LoadAudioClip(file.string());
            // A .wav that exists but will not load ends the search; the .ogg is not tried.
            if (!load.clip) {
                Log::Error("{}", load.error);
                return nullptr;
            }
            R().clips[std::string(name)] = load.clip;
            return load.clip;
        }
    }
    Log::Error("audio clip '{}' is not registered and there is no {}.wav or .ogg in '{}'", name, name, R().dir);
    return nullptr;
}

bool AudioClips::Has(std::string_view name) { return R().clips.find(name) != R().clips.end(); }

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : R().clips) out.push_back(name);
    return out;
}

void AudioClips::Clear() { R().clips.clear(); }

void AudioClips::SetSearchDir(const std::string& dir) { R().dir = dir; }

const std::string& AudioClips::searchDir() { return R().dir; }

}  // namespace kr
