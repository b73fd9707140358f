#pragma once
// Resources: named content. Load("Moto/Run/Moto01") reads assets/resources/Moto/Run/Moto01.json
// once into a template (a prefab) that Instantiate copies deeply, components and fields
// included. Prefabs may also be registered by code. Other asset kinds (textures, sounds,
// atlases) register a loader for their type and are cached by path.
//
// Prefab file (also the node format of scene files):
//   { "name": "Moto01", "tag": "Player", "layer": 10, "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "components": [ {"type": "BoxCollider", "size": [1,1,2]} ],
//     "children": [ ... ],
//     "prefab": "Other/Name" }   // optional: start from another prefab, then apply the rest
// A reference field is written {"ref": "Body/Aim"} (a path from the prefab's root; "" is
// the root itself). Errors name the file and the JSON path, and never stop the game.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/math/types.h"

namespace kr {

class GameObject;
class Transform;

using PrefabBuilder = std::function<void(GameObject& root)>;

class Resources {
public:
    // The template for a path, or null with an error line naming the path.
    static GameObject* Load(const std::string& path);
    static bool Exists(const std::string& path);
    // A prefab made by code instead of a file.
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    // Where prefab files live; defaults to assets/resources.
    static void SetRoot(const std::string& dir);
    static const std::string& root();
    // Drops every cached template and asset.
    static void UnloadAll();

    template <typename T>
    using AssetLoader = std::function<std::shared_ptr<T>(const std::string& path)>;
    template <typename T>
    static void RegisterAssetLoader(AssetLoader<T> loader) {
        RegisterAnyLoader(typeid(T), [loader](const std::string& p) -> std::any { return loader(p); });
    }
    // A cached asset of type T; null when its loader fails or none is registered.
    template <typename T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        std::any a = LoadAny(typeid(T), path);
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&a)) return *p;
        return nullptr;
    }

private:
    static void RegisterAnyLoader(std::type_index type, std::function<std::any(const std::string&)> loader);
    static std::any LoadAny(std::type_index type, const std::string& path);
};

// Deep copy of a template or live object, made active in the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Loads and instantiates in one step; null when the resource is missing.
GameObject* InstantiateResource(const std::string& path, Transform* parent = nullptr);

}  // namespace kr
