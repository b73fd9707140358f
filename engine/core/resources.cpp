/*
 * Finds content by name, builds it once and hands out the cached result. Load returns a template,
 * made by a registered builder or from a JSON file, and Instantiate turns a copy of it into a live
 * object placed in a scene. Other asset types go through LoadAny, which picks a loader by type and
 * caches what it returns. All of this shares one process-wide ResourceState, and UnloadAll empties
 * its caches while keeping builders and loaders.
 */
#include "engine/core/resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/content_directory.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace kr {
namespace {

struct ResourceState {
    std::string root = ContentDirectory::Path("resources");
    // Ids instead of pointers, so that Load can tell when a template has been destroyed and build
    // it anew.
    std::unordered_map<std::string, ObjectId> templates;
    std::unordered_map<std::string, PrefabBuilder> builders;
    std::map<std::type_index, std::function<std::any(const std::string&)>> loaders;
    // Keyed by type as well as path, so one path can name assets of different types.
    std::map<std::pair<std::type_index, std::string>, std::any> assets;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

std::string FileFor(const std::string& path) { return State().root + "/" + path + ".json"; }

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Cached entries are keyed without the root, so they have to go first, or Load would keep
// returning templates from the old directory.
void Resources::SetRoot(const std::string& dir) {
    UnloadAll();
    State().root = dir;
}

const std::string& Resources::root() { return State().root; }

// Dropping the cached id makes the next Load run the new builder. Copies already instantiated are
// unaffected.
void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    State().builders[path] = std::move(builder);
    State().templates.erase(path);
}

bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return State().builders.count(path) || std::filesystem::is_regular_file(FileFor(path), ec);
}

GameObject* Resources::Load(const std::string& path) {
    ResourceState& s = State();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        if (auto* g = static_cast<GameObject*>(Object::Resolve(it->second))) return g;
        s.templates.erase(it);
    }
    World& world = World::Get();
    GameObject* root = nullptr;
    // A builder takes precedence over a file of the same name.
    if (auto b = s.builders.find(path); b != s.builders.end()) {
        root = world.NewObject(BaseName(path), true);
        b->second(*root);
    } else {
        std::string file = FileFor(path);
        std::ifstream in(file);
        if (!in) {
            Log::Error("Resources.Load: no resource \"{}\" (looked for {})", path, file);
            return nullptr;
        }
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            Log::Error("{}: not valid JSON: {}", file, e.what());
            return nullptr;
        }
        // A prefab without a name takes the last part of its path, "Moto01" for "Moto/Run/Moto01".
        // Other JSON types are left alone here, and BuildTreeFromJson reports them.
        if (doc.is_object() && !doc.contains("name")) doc["name"] = BaseName(path);
        PendingRefs refs;
        root = BuildTreeFromJson(doc, file, "", true, refs);
        if (!root) return nullptr;
        // doc is still alive here, as the entries in refs need. Reference paths start at this
        // prefab's root.
        ResolveJsonRefs(refs, file, {root}, false);
    }
    // Stored only after a successful build, so a failed load is tried again on the next call.
    s.templates[path] = root->id();
    return root;
}

void Resources::UnloadAll() {
    ResourceState& s = State();
    for (auto& [path, id] : s.templates)
        if (Object* o = Object::Resolve(id)) World::Get().DestroyNow(o);
    s.templates.clear();
    s.assets.clear();
}

void Resources::RegisterAnyLoader(std::type_index type, std::function<std::any(const std::string&)> loader) {
    State().loaders[type] = std::move(loader);
}

std::any Resources::LoadAny(std::type_index type, const std::string& path) {
    ResourceState& s = State();
    auto key = std::make_pair(type, path);
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second;
    auto l = s.loaders.find(type);
    if (l == s.loaders.end()) {
        Log::Error("Resources.LoadAsset \"{}\": no loader for {}", path, type.name());
        return {};
    }
    // The result is cached whatever it is, a null pointer included, so a loader that failed isn't
    // asked again until UnloadAll. A missing loader isn't cached and can still be registered
    // later.
    std::any a = l->second(path);
    s.assets[key] = a;
    return a;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    GameObject* g = CloneTree(original, false);
    // Expresses the original's world pose in the parent's space, so the copy appears where the
    // original is. With an unrotated, unscaled parent at x = 10 and the original at x = 12, the
    // local x becomes 2. Scale is not adjusted.
    if (worldPositionStays && parent) {
        const Transform* st = original->transform();
        Vec3 p = st->position();
        Quat r = st->rotation();
        g->transform()->SetLocalPositionAndRotation(parent->InverseTransformPoint(p),
                                                    glm::inverse(parent->rotation()) * r);
    }
    World& w = World::Get();
    // Attaching comes last, when the copy is complete and its references point into itself. A
    // parent decides the scene; without one the active scene is used.
    w.Attach(g, parent, parent ? parent->gameObject()->scene() : w.activeScene());
    return g;
}

GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    GameObject* g = CloneTree(original, false);
    // The pose is set before Awake runs.
    if (parent)
        g->transform()->SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                                    glm::inverse(parent->rotation()) * rotation);
    else
        g->transform()->SetLocalPositionAndRotation(position, rotation);
    World& w = World::Get();
    w.Attach(g, parent, parent ? parent->gameObject()->scene() : w.activeScene());
    return g;
}

GameObject* InstantiateResource(const std::string& path, Transform* parent) {
    GameObject* t = Resources::Load(path);
    return t ? Instantiate(t, parent) : nullptr;
}

}  // namespace kr
