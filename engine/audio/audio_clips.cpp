#include "engine/audio/audio_clips.h"

#include <map>

#include "engine/core/log.h"

namespace kr {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
    static std::map<std::string, AudioClipPtr, std::less<>> r;
    return r;
}

}  // namespace

void AudioClips::Register(const std::string& name, AudioClipPtr clip) {
    if (!clip) {
        Registry().erase(name);
        return;
    }
    Registry()[name] = std::move(clip);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) return it->second;
    Log::Error("audio clip '{}' is not registered", name);
    return nullptr;
}

bool AudioClips::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Registry()) out.push_back(name);
    return out;
}

void AudioClips::Clear() { Registry().clear(); }

}  // namespace kr
