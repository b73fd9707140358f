#pragma once
// Scene: a set of root objects loaded together. Scenes are assets (assets/scenes/NAME.json)
// or built by code; SceneManager loads them.
#include <string>
#include <vector>

namespace kr {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace kr
