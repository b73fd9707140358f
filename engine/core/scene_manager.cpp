/*
 * Keeps the list of known scenes and switches between them at the end of a frame. LoadScene and
 * LoadSceneAsync only queue a request; ProcessSceneLoads later carries it out through DoLoad,
 * which unloads the active scene, builds the new one from a registered builder or a JSON document,
 * and then tells the listeners. Async requests read their file in the background, but objects are
 * built only inside ProcessSceneLoads. Requests, listeners and the build list live in one shared
 * SceneState.
 */
#include "engine/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "engine/core/background_task.h"
#include "engine/core/content_directory.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_loader.h"
#include "engine/core/scene_loading.h"
#include "engine/core/world.h"

namespace kr {

using nlohmann::json;

// Shared by the caller's handle and the queue. It moves from reading, to read and waiting for
// permission to activate, to done; doc stays empty for a scene made by code or a file that
// couldn't be read.
struct AsyncOperation::State {
    std::string name;
    std::future<std::optional<json>> content;  // empty for scenes built by code
    bool read = false;
    std::optional<json> doc;
    bool done = false;
};

float AsyncOperation::progress() const {
    if (!state_) return 0.0f;
    if (state_->done) return 1.0f;
    // Stays at 0.9 from the moment the content is read until the scene is activated, so a caller
    // holding back activation should wait for 0.9, not 1.
    return state_->read ? 0.9f : 0.0f;
}

bool AsyncOperation::isDone() const { return state_ && state_->done; }

namespace {

struct Registered {
    std::string name;
    SceneBuilder builder;
};

struct SceneState {
    std::string dir = ContentDirectory::Path("scenes");
    std::vector<Registered> registered;
    std::optional<std::vector<std::string>> buildList;
    // Holds a single name, so of several LoadScene calls in a frame the last one wins.
    std::optional<std::string> pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    std::vector<std::function<void(Scene&)>> listeners;
};

SceneState& S() {
    static SceneState s;
    return s;
}

std::string FileOf(const std::string& name) { return S().dir + "/" + name + ".json"; }

const std::vector<std::string>& BuildList() {
    SceneState& s = S();
    if (!s.buildList) {
        // The list is set before the file is opened, so a missing or bad build.json isn't read
        // again on each call. Names that precede a bad entry are kept: ["A", 3, "B"] leaves just
        // "A".
        s.buildList.emplace();
        std::string file = s.dir + "/build.json";
        if (std::ifstream in(file); in) {
            try {
                json j = json::parse(in);
                if (!j.is_array()) throw std::runtime_error("expected an array of scene names");
                for (const auto& n : j) {
                    if (!n.is_string()) throw std::runtime_error("expected an array of scene names");
                    s.buildList->push_back(n.get<std::string>());
                }
            } catch (const std::exception& e) {
                Log::Error("{}: {}", file, e.what());
            }
        }
    }
    return *s.buildList;
}

// Build indices are positions in this list: names from build.json first, then registered scenes
// not listed there, in order of registration. With ["Menu", "Run"] in the file and "Run" and
// "Test" registered, "Test" gets index 2.
std::vector<std::string> AllNames() {
    std::vector<std::string> names = BuildList();
    for (const auto& r : S().registered)
        if (std::find(names.begin(), names.end(), r.name) == names.end()) names.push_back(r.name);
    return names;
}

// Gives -1 for a scene whose file exists but which is neither listed nor registered; it can still
// be loaded by name.
int BuildIndexOf(const std::string& name) {
    auto names = AllNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The pointer goes into the registered vector, so it must not be kept across a RegisterScene call,
// which may move the elements.
const Registered* FindRegistered(const std::string& name) {
    for (const auto& r : S().registered)
        if (r.name == name) return &r;
    return nullptr;
}

// May run on a background thread, so it works from its argument alone and doesn't touch
// SceneState.
std::optional<json> ReadSceneFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("{}: can't read the scene file", file);
        return std::nullopt;
    }
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        Log::Error("{}: not valid JSON: {}", file, e.what());
        return std::nullopt;
    }
}

void BuildFromDoc(Scene& scene, const json& doc, const std::string& file) {
    World& world = World::Get();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error("{}: expected {{\"objects\": [ ... ]}}", file);
        return;
    }
    const json& objects = doc["objects"];
    PendingRefs refs;
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (GameObject* g = BuildTreeFromJson(objects[i], file, "/objects/" + std::to_string(i), false, refs))
            roots.push_back(g);
    }
    // References are resolved while the roots are still detached, so components have them before
    // their objects enter the scene. Every root has to be built by then, because a path may start
    // at any of them.
    ResolveJsonRefs(refs, file, roots, true);
    for (GameObject* g : roots) world.Attach(g, nullptr, &scene);
}

void DoLoad(const std::string& name, const std::optional<json>& doc,
            const std::function<void(Scene&)>& onUnloading) {
    World& world = World::Get();
    if (Scene* old = world.activeScene()) {
        // Called before the unload, while the old scene's objects still exist.
        onUnloading(*old);
        world.UnloadScene(old);
    }
    Scene* scene = world.NewActiveScene(name, BuildIndexOf(name));
    // Begin and End enclose the whole build, so activation waits until the scene is complete,
    // whether it comes from a builder or a document. With neither, the new scene stays empty.
    world.BeginDeferredActivation();
    if (const Registered* r = FindRegistered(name))
        r->builder(*scene);
    else if (doc)
        BuildFromDoc(*scene, *doc, FileOf(name));
    world.EndDeferredActivation();
    Log::Info("scene \"{}\" loaded", name);
    // Iterates over a copy, because a listener may add another one and make the vector reallocate.
    // The newcomer is first told of the next load.
    auto listeners = S().listeners;
    for (auto& l : listeners) l(*scene);
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& r : S().registered) {
        if (r.name == name) {
            // Replacing the builder in place keeps the scene's position, and with it its build
            // index.
            r.builder = std::move(builder);
            return;
        }
    }
    S().registered.push_back({name, std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) {
    // A name the file system refuses (too long, say) is simply no scene.
    std::error_code ec;
    return FindRegistered(name) || std::filesystem::is_regular_file(FileOf(name), ec);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(AllNames().size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    auto names = AllNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(buildIndex)];
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named \"{}\" (looked for {})", name, FileOf(name));
        return;
    }
    // Nothing is unloaded yet, so the calling component and its scene live on until
    // ProcessSceneLoads.
    S().pending = name;
}

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->state_ = std::make_shared<AsyncOperation::State>();
    op->state_->name = name;
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene named \"{}\" (looked for {})", name, FileOf(name));
        return op;  // never completes
    }
    if (FindRegistered(name)) {
        // There is no file to wait for, so the operation is ready at once and content stays an
        // invalid future.
        op->state_->read = true;
    } else {
        // The path is worked out here and captured by value, which keeps the background thread
        // away from SceneState.
        op->state_->content = RunInBackground([file = FileOf(name)] { return ReadSceneFile(file); });
    }
    S().async.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

// Works on the root of the object's tree, so passing a child keeps its parents and siblings too.
// Templates, and trees already kept, are left as they are.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    GameObject* g = root->gameObject();
    if (g->scene() == World::Get().dontDestroyScene() || g->isTemplate()) return;
    // Move the whole root to the scene that loads never unload.
    World& w = World::Get();
    Scene* keep = w.dontDestroyScene();
    if (Scene* from = g->scene()) {
        // Only the root is listed in a scene, so one entry moves from the old list to the new one,
        // while the scene change below has to reach each object in the tree.
        auto& roots = const_cast<std::vector<GameObject*>&>(from->GetRootGameObjects());
        roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
    }
    std::function<void(GameObject*)> move = [&](GameObject* o) {
        w.MoveToScene(o, keep);
        for (Transform* c : o->transform()->children()) move(c->gameObject());
    };
    move(g);
    const_cast<std::vector<GameObject*>&>(keep->GetRootGameObjects()).push_back(g);
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::SetScenesDirectory(const std::string& dir) {
    S().dir = dir;
    // The list came from the old directory's build.json; clearing it makes the next lookup read
    // the new one.
    S().buildList.reset();
}

void ProcessSceneLoads(const std::function<void(Scene&)>& onUnloading) {
    SceneState& s = S();
    for (size_t i = 0; i < s.async.size();) {
        // DoLoad can run code that calls LoadSceneAsync and makes this vector reallocate. The
        // copied pointer keeps the operation and st alive through that, and an index stays usable
        // where an iterator would not.
        auto op = s.async[i];
        auto& st = *op->state_;
        if (!st.read && st.content.valid() &&
            st.content.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            st.doc = st.content.get();
            st.read = true;
        }
        if (st.read && op->allowSceneActivation) {
            DoLoad(st.name, st.doc, onUnloading);
            st.done = true;
            s.async.erase(s.async.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    // Runs after the async loads, so if both are due in one frame the scene from LoadScene ends up
    // active. The request is cleared before DoLoad, which lets a LoadScene call made during the
    // load stand for the next frame.
    if (s.pending) {
        std::string name = *s.pending;
        s.pending.reset();
        std::optional<json> doc;
        if (!FindRegistered(name)) doc = ReadSceneFile(FileOf(name));
        DoLoad(name, doc, onUnloading);
    }
}

void ResetSceneLoads() {
    S().pending.reset();
    for (auto& op : S().async)
        if (op->state_->content.valid()) op->state_->content.wait();
    S().async.clear();
}

}  // namespace kr
