/*
 * Finds animation assets by name, loading each from disk on first request and handing out the same
 * shared object afterwards. A controller load passes the file loader two callbacks that lead back
 * into this library, so the clips and base controllers it asks for get the same name check and
 * cache.
 */
#include "engine/anim/anim_library.h"

#include <algorithm>

#include "engine/anim/clip_loader.h"
#include "engine/anim/controller_loader.h"
#include "engine/core/content_directory.h"


namespace kr {

AnimLibrary& AnimLibrary::Get() {
    static AnimLibrary lib;
    return lib;
}

AnimLibrary::AnimLibrary() : root_(ContentDirectory::Path("anim")) {}

void AnimLibrary::SetRoot(std::string dir) {
    root_ = std::move(dir);
    // The caches are keyed by name alone, so entries from the old root would otherwise answer for
    // the new one.
    Clear();
}

void AnimLibrary::Clear() {
    // Drops only the library's references; assets still held elsewhere stay alive through their
    // shared_ptr.
    controllers_.clear();
    clips_.clear();
}

bool AnimLibrary::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t partStart = 0;
    // Runs one past the end so the last part is checked too. For "a/../b", the slash at index 4
    // closes the part "..", and the name is refused.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            std::string part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        char c = name[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string AnimLibrary::ControllerPath(const std::string& name) const { return root_ + "/" + name + ".controller.json"; }
std::string AnimLibrary::ClipPath(const std::string& name) const { return root_ + "/clips/" + name + ".clip.json"; }

std::shared_ptr<const AnimClip> AnimLibrary::LoadClip(const std::string& name, std::string& error) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (!IsSafeName(name)) {
        error = "clip name \"" + name + "\" is not a valid asset name";
        return nullptr;
    }
    auto clip = LoadClipFile(ClipPath(name), name, error);
    if (clip) clips_.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimLibrary::LoadController(const std::string& name, std::string& error) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    if (!IsSafeName(name)) {
        error = "controller name \"" + name + "\" is not a valid asset name";
        return nullptr;
    }
    // With A extending B and B extending A, loading_ holds A and B when A is requested again,
    // which ends the recursion. The cache cannot catch this, as a controller enters it only once
    // loaded.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        error = "controller \"" + name + "\" extends itself";
        return nullptr;
    }
    ClipResolver clips = [this](const std::string& clip, std::string& err) { return LoadClip(clip, err); };
    ControllerResolver bases = [this](const std::string& base, std::string& err) { return LoadController(base, err); };
    loading_.push_back(name);
    auto c = LoadControllerFile(ControllerPath(name), name, clips, error, bases);
    // Popped on failure too, so a later retry is not mistaken for a cycle.
    loading_.pop_back();
    if (c) controllers_.emplace(name, c);
    return c;
}

}  // namespace kr
