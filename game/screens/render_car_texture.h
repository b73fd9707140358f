#pragma once
// RenderCarTexture: the flat icon of every weapon and motor, rendered once per process from
// the icon models ("Weapon/2D/<prefab>", "Moto/2D/<prefab>") by the camera of the
// "RenderCamera" object, read back into sprites and kept across scene loads. The home page,
// the store layer, the sign-in and exchange layers show them through ItemIcon.
//
// The object carries its own light, so an icon looks the same whichever scene renders it.
// Each icon is drawn at twice its size and averaged down (weighted by coverage, so the
// edges blend into any background) onto a transparent 512 x 512 sprite. The pictures are
// kept in the data directory ("icons/<key>.png"), keyed by a hash of what made them (the
// icon model's file, the "RenderCamera" resource, the size and the drawing's version): a
// later start reads them instead of drawing, and a changed model is drawn afresh.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"

namespace kr {
class Camera;
class Light;
class StoreObject;
}  // namespace kr

namespace KVL7 {

class RenderCarTexture final : public kr::Component {
    KR_COMPONENT(RenderCarTexture)

public:
    // The resource of the icon object, and the layer its camera draws alone.
    static constexpr const char* RESOURCE = "RenderCamera";
    static constexpr int ICON_LAYER = 30;


    // The live instance; on first use it is made from "RenderCamera", kept across scene
    // loads and left inactive until Init. Null (with an error line) when the resource is
    // missing or carries no RenderCarTexture.
    static RenderCarTexture* Instance();

    // Once: finds the camera, light and anchors and renders every weapon, then every motor.
    void Init();
    // The item's icon: null before Init; the cached sprite of its name, or a new rendering.
    // An item whose icon model is missing gets a placeholder (and one error line naming it).
    kr::SpritePtr GetLevelCarTexture(const kr::StoreObject* item);

    void VisitFields(kr::FieldVisitor& f) override;
    void OnDestroy() override;

    kr::Handle<kr::Camera> mRenderCamera;
    kr::Handle<kr::Light> mRenderLight;
    kr::Handle<kr::Transform> mMotorPoint;   // "MotorPos"
    kr::Handle<kr::Transform> mWeaponPoint;  // "WeaponPos"
    kr::RenderTexturePtr mRenderTexture;      // the last render target
    bool isInited = false;
    std::map<std::string, kr::SpritePtr> mCarLevelTextures;

    // The icon's side in pixels and how many times larger it is drawn before averaging.
    int iconSize = 512;
    int supersample = 2;
    // The studio light around the icon's own sun.
    kr::Color ambient{0.42f, 0.42f, 0.46f, 1};
    kr::Color skyLight{0.5f, 0.55f, 0.65f, 1};
    kr::Color groundLight{0.25f, 0.22f, 0.2f, 1};

    // How many icons were drawn, and how many read from the disk cache, in this process.
    int renderCount() const { return mRenders; }
    int cacheCount() const { return mFromCache; }

private:
    // The cache file's name for a model: empty when its content cannot be read.
    std::string CacheKey(const std::string& modelPath) const;
    void PruneCache();

    kr::SpritePtr Render(const kr::StoreObject& item);
    kr::SpritePtr Placeholder(const kr::StoreObject& item);

    int mRenders = 0;
    int mFromCache = 0;
    std::set<std::string> mCacheUsed;
};

// The icon to show for an item. Renders all icons first if start-up has not done it yet;
// a placeholder when the icon object or the item's model is missing; null for no item.
kr::SpritePtr ItemIcon(const kr::StoreObject* item);
// Renders every weapon and motor icon now (the boot scene's loading calls it, so the first
// screens find them ready).
void LoadItemIcons();

}  // namespace KVL7
