#pragma once
// SceneManager: scenes by name and build index. A load replaces the active scene at the end
// of the frame; objects marked with DontDestroyOnLoad live on. The build list is
// assets/scenes/build.json (an array of names) followed by scenes registered in code.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace kr {

class GameObject;

// Fills a freshly made, active scene with objects (GameObject::Create puts them in it).
using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation;
void ProcessSceneLoads(const std::function<void(Scene&)>& onUnloading);
void ResetSceneLoads();

class AsyncOperation {
public:
    // 0..0.9 while loading, 0.9 while held back by allowSceneActivation, 1 when done.
    float progress() const;
    bool isDone() const;
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend void ProcessSceneLoads(const std::function<void(Scene&)>& onUnloading);
    friend void ResetSceneLoads();
    struct State;
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    // A scene made by code. Appended to the build list when the name is new.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int buildIndex);

    // Replaces the active scene at the end of this frame. Unknown names log an error.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Reads the scene in the background; it replaces the active scene at the end of the
    // first frame in which it is read and allowSceneActivation is true.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static void DontDestroyOnLoad(GameObject* object);

    // Called after a scene has been loaded and its objects awoken.
    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // Where scene files live; defaults to the assets folder.
    static void SetScenesDirectory(const std::string& dir);
};

}  // namespace kr
