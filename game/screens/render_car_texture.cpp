#include "game/screens/render_car_texture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/platform/data_directory.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "game/data/general_management.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/ui/presenter_registry.h"

KR_REGISTER_COMPONENT_IN(KVL7, RenderCarTexture);

namespace KVL7 {

using namespace kr;

namespace {

// Inactive until Init, so the search includes inactive objects.
SceneSingleton<RenderCarTexture>& Cached() {
    static SceneSingleton<RenderCarTexture> instance(true);
    return instance;
}

void SetLayerRecursively(GameObject* g, int layer) {
    g->setLayer(layer);
    for (Transform* child : g->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

// Averages each block of factor x factor pixels, colour weighted by coverage: a pixel the
// model half covers keeps the model's colour at half opacity instead of darkening toward
// the transparent black around it.
Image Downsample(const Image& big, int factor) {
    if (factor <= 1) return big;
    Image out;
    out.width = big.width / factor;
    out.height = big.height / factor;
    out.pixels.assign(size_t(out.width) * out.height * 4, 0);
    const int samples = factor * factor;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < factor; ++sy) {
                const uint8_t* p = &big.pixels[(size_t(y * factor + sy) * big.width + size_t(x * factor)) * 4];
                for (int sx = 0; sx < factor; ++sx, p += 4) {
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            }
            uint8_t* o = &out.pixels[(size_t(y) * out.width + x) * 4];
            if (a > 0) {
                o[0] = uint8_t(r / a);
                o[1] = uint8_t(g / a);
                o[2] = uint8_t(b / a);
            }
            o[3] = uint8_t(a / samples);
        }
    }
    return out;
}

// Bumped whenever the way an icon is drawn changes, so older pictures are not taken.
constexpr int kIconVersion = 1;

bool ReadBytes(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// FNV-1a, 64 bits: the cache needs a name that changes with the content, not secrecy.
uint64_t Hash(std::string_view bytes, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Where icons rendered in an earlier run are kept; empty when there is no data directory.
std::filesystem::path CacheDir() {
    if (!DataDirectory::IsSet()) return {};
    return DataDirectory::Current() / "icons";
}

std::string IconPath(const StoreObject& item) {
    return (item.objType == StoreObject::ObjectType::MOTOR ? "Moto/2D/" : "Weapon/2D/") + item.prefabName;
}

}  // namespace

void RenderCarTexture::VisitFields(FieldVisitor& f) {
    f.Field("mRenderCamera", mRenderCamera);
    f.Field("mRenderLight", mRenderLight);
    f.Field("mMotorPoint", mMotorPoint);
    f.Field("mWeaponPoint", mWeaponPoint);
    f.Field("iconSize", iconSize);
    f.Field("supersample", supersample);
    f.Field("ambient", ambient);
    f.Field("skyLight", skyLight);
    f.Field("groundLight", groundLight);
}

void RenderCarTexture::OnDestroy() { Cached().Forget(this); }

RenderCarTexture* RenderCarTexture::Instance() {
    if (RenderCarTexture* live = Cached().get()) return live;
    // Asked for on every showing of the home page: a missing resource is said once.
    static bool missingReported = false;
    if (!Resources::Exists(RESOURCE)) {
        if (!missingReported)
            Log::Error("RenderCarTexture: no resource \"{}\"; every item shows a placeholder icon", RESOURCE);
        missingReported = true;
        return nullptr;
    }
    GameObject* object = InstantiateResource(RESOURCE);
    if (!object) return nullptr;  // the resource's own error line names it
    auto* instance = object->GetComponent<RenderCarTexture>();
    if (!instance) {
        Log::Error("RenderCarTexture: the resource \"{}\" carries no RenderCarTexture; items show placeholders",
                   RESOURCE);
        Object::Destroy(object);
        return nullptr;
    }
    SceneManager::DontDestroyOnLoad(object);
    object->SetActive(false);
    Cached().Register(instance);
    return instance;
}

std::string RenderCarTexture::CacheKey(const std::string& modelPath) const {
    std::string model, studio;
    const std::filesystem::path root = Resources::root();
    if (!ReadBytes(root / (modelPath + ".json"), model) || !ReadBytes(root / (std::string(RESOURCE) + ".json"), studio))
        return {};
    uint64_t h = Hash(model);
    h = Hash(studio, h);
    h = Hash(fmt::format("{}|{}|{}|{}", modelPath, iconSize, supersample, kIconVersion), h);
    return fmt::format("{:016x}", h);
}

void RenderCarTexture::Init() {
    if (isInited) return;
    gameObject()->SetActive(true);
    isInited = true;
    if (!mRenderCamera.get() || !mMotorPoint.get() || !mWeaponPoint.get())
        Log::Error("RenderCarTexture: \"{}\" lacks its camera or its \"MotorPos\" or \"WeaponPos\" anchor; items show "
                   "placeholders",
                   RESOURCE);
    // The frame loop never draws the icon camera; it draws only when asked.
    if (Camera* camera = mRenderCamera.get()) camera->setEnabled(false);
    if (Light* light = mRenderLight.get()) light->setEnabled(false);
    const float start = Time::realtimeSinceStartup();
    for (const StoreObject* weapon : WeaponData::datas()) GetLevelCarTexture(weapon);
    GetLevelCarTexture(WeaponData::rocket());
    for (const StoreObject* motor : MotorData::datas()) GetLevelCarTexture(motor);
    // The pictures are read back: the target's memory goes back to the GPU.
    mRenderTexture.reset();
    PruneCache();
    Log::Info("RenderCarTexture: {} icons drawn, {} read from the cache, in {:.0f} ms", mRenders, mFromCache,
              (Time::realtimeSinceStartup() - start) * 1000.0f);
}

// Pictures of models that have changed since are never asked for again.
void RenderCarTexture::PruneCache() {
    const std::filesystem::path dir = CacheDir();
    std::error_code ec;
    if (dir.empty() || mCacheUsed.empty() || !std::filesystem::is_directory(dir, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png" || mCacheUsed.count(entry.path().stem().string())) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

SpritePtr RenderCarTexture::GetLevelCarTexture(const StoreObject* item) {
    if (!isInited || !item) return nullptr;
    if (auto it = mCarLevelTextures.find(item->name); it != mCarLevelTextures.end()) return it->second;
    SpritePtr sprite = Render(*item);
    if (!sprite) sprite = Placeholder(*item);
    mCarLevelTextures[item->name] = sprite;
    return sprite;
}

SpritePtr RenderCarTexture::Render(const StoreObject& item) {
    Camera* camera = mRenderCamera.get();
    Transform* anchor = (item.objType == StoreObject::ObjectType::MOTOR ? mMotorPoint : mWeaponPoint).get();
    if (!camera || !anchor) return nullptr;
    const std::string path = IconPath(item);
    if (!Resources::Exists(path)) {
        Log::Error("RenderCarTexture: the icon model \"{}\" of {} is missing; it shows a placeholder", path, item.name);
        return nullptr;
    }
    // Without a GPU the picture is blank: it is neither taken from nor put in the cache.
    const std::filesystem::path cacheDir = Renderer::gpu() ? CacheDir() : std::filesystem::path();
    const std::string key = cacheDir.empty() ? std::string() : CacheKey(path);
    const std::filesystem::path cached = key.empty() ? std::filesystem::path() : cacheDir / (key + ".png");
    if (!key.empty()) {
        mCacheUsed.insert(key);
        Image image;
        std::string error;
        std::error_code ec;
        if (std::filesystem::exists(cached, ec) && LoadImageFile(cached.string(), image, error) &&
            image.width == iconSize && image.height == iconSize) {
            ++mFromCache;
            return Sprite::FromTexture(item.name, Texture::FromImage(item.name, std::move(image)));
        }
    }
    GameObject* model = InstantiateResource(path, anchor);
    if (!model) return nullptr;
    model->transform()->setLocalPosition(Vec3(0));
    model->transform()->setLocalRotation(Quat(1, 0, 0, 0));
    SetLayerRecursively(model, ICON_LAYER);

    // Without a GPU nobody sees the picture: no need to draw it larger.
    const int factor = Renderer::gpu() ? std::max(1, supersample) : 1;
    const int side = std::max(1, iconSize) * factor;
    if (!mRenderTexture || mRenderTexture->width() != side) mRenderTexture = RenderTexture::Create(side, side);
    OffscreenLook look;
    look.light.ambient = ambient;
    look.light.skyColor = skyLight;
    look.light.groundColor = groundLight;
    if (const Light* light = mRenderLight.get()) {
        look.light.direction = glm::normalize(light->transform()->forward());
        look.light.color = light->color;
        look.light.intensity = light->intensity;
    }
    camera->cullingMask = 1 << ICON_LAYER;
    RenderTexturePtr previous = camera->targetTexture;
    camera->targetTexture = mRenderTexture;
    TexturePtr shot = Renderer::RenderToTexture(*camera, side, side, item.name, look);
    camera->targetTexture = previous;
    Object::DestroyImmediate(model);
    ++mRenders;
    if (!shot) return nullptr;
    Image image = Downsample(shot->image(), factor);
    if (!cached.empty()) {
        // Written aside and renamed, so a run killed mid-write leaves no half picture.
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        std::filesystem::path part = cached;
        part += ".part";
        if (WritePng(part.string(), image)) std::filesystem::rename(part, cached, ec);
        if (ec) std::filesystem::remove(part, ec);
    }
    return Sprite::FromTexture(item.name, Texture::FromImage(item.name, std::move(image)));
}

// The item's attribute badge from the shared atlas stands in for a missing model.
SpritePtr RenderCarTexture::Placeholder(const StoreObject& item) {
    const std::string icon = item.AttributeIcon();
    SpritePtr sprite = icon.empty() ? nullptr : GeneralManagement::Instance().GetStoreSprite(icon);
    if (!sprite) sprite = GeneralManagement::Instance().GetStoreSprite("store_ icon1");
    return sprite;
}

SpritePtr ItemIcon(const StoreObject* item) {
    if (!item) return nullptr;
    RenderCarTexture* icons = RenderCarTexture::Instance();
    if (!icons) {
        const std::string attribute = item->AttributeIcon();
        return GeneralManagement::Instance().GetStoreSprite(attribute.empty() ? "store_ icon1" : attribute);
    }
    icons->Init();
    return icons->GetLevelCarTexture(item);
}

void LoadItemIcons() {
    if (RenderCarTexture* icons = RenderCarTexture::Instance()) icons->Init();
}

}  // namespace KVL7
