/*
 * Turns the path and value lists read from a scene file into loaded templates, projectile records
 * and materials that other code looks up by enum or by name. VisitFields exposes the lists, Awake
 * publishes the component through a scene singleton and calls Load, and OnDestroy withdraws it.
 * Lookups read only what Load last built, so a list edited afterwards has no effect until Load
 * runs again.
 */
#include "game/camera_fx/effects_resource.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_singleton.h"
#include "game/camera_fx/weapon_effects.h"

namespace kr {

KR_REGISTER_COMPONENT(EffectsResource);

namespace {

SceneSingleton<EffectsResource>& Instance() {
    static SceneSingleton<EffectsResource> instance;
    return instance;
}

// An empty path yields null, and Load still stores that null, so a gap in a list keeps the later
// entries at their enum index.
GameObject* LoadTemplate(const std::string& path) { return path.empty() ? nullptr : Resources::Load(path); }

}  // namespace

EffectsResource::~EffectsResource() = default;

EffectsResource* EffectsResource::get() { return Instance().get(); }

// Each list is cleared before it is refilled, so a repeated call replaces entries; pointers from
// WeaponProjectileByName do not survive it.
void EffectsResource::Load() {
    Effects.clear();
    for (const std::string& p : effectPaths) Effects.emplace_back(LoadTemplate(p));
    if (static_cast<int>(Effects.size()) < MAX)
        Log::Error("EffectsResource: {} effect templates listed, {} expected", Effects.size(), int(MAX));

    WeaponEffects.clear();
    for (const std::string& p : weaponEffectPaths) WeaponEffects.emplace_back(LoadTemplate(p));
    // Appended after the listed effects, and WeaponEffectByName takes the first match, so a listed
    // effect wins over a generated one with the same object name.
    if (catalogueWeaponEffects) {
        RegisterWeaponEffects();
        for (const std::string& p : WeaponEffectPaths()) WeaponEffects.emplace_back(LoadTemplate(p));
    }

    Projectiles.clear();
    for (size_t i = 0; i < projectileObjs.size(); ++i) {
        Projectile p;
        p.Obj = LoadTemplate(projectileObjs[i]);
        // Two objects with one speed of 800 give speeds 800 and 1000: the second record keeps the
        // struct's default, and a missing weapon name stays empty.
        if (i < projectileSpeeds.size()) p.Speed = projectileSpeeds[i];
        if (i < projectileWeapons.size()) p.Weapon = projectileWeapons[i];
        Projectiles.push_back(std::move(p));
    }

    Materials.clear();
    for (size_t i = 0; i < materialColors.size(); ++i) {
        // Inside this class plain Material names the member function, hence the qualified type.
        MaterialPtr m = ::kr::Material::Create(i == BrokenMate ? "BrokenMate" : "EffectMaterial" + std::to_string(i));
        m->color = Color{materialColors[i].x, materialColors[i].y, materialColors[i].z, 1.0f};
        Materials.push_back(std::move(m));
    }
}

GameObject* EffectsResource::Effect(EffectType type) const {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(Effects.size()) ? Effects[i].get() : nullptr;
}

GameObject* EffectsResource::WeaponEffectByName(const std::string& name) const {
    for (const auto& h : WeaponEffects)
        if (GameObject* g = h.get(); g && g->name() == name) return g;
    return nullptr;
}

const EffectsResource::Projectile* EffectsResource::WeaponProjectileByName(const std::string& name) const {
    for (const Projectile& p : Projectiles)
        if (p.Weapon == name) return &p;
    return nullptr;
}

MaterialPtr EffectsResource::Material(MaterialType type) const {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(Materials.size()) ? Materials[i] : nullptr;
}

void EffectsResource::VisitFields(FieldVisitor& f) {
    f.Field("Effects", effectPaths);
    f.Field("WeaponEffects", weaponEffectPaths);
    f.Field("ProjectileObjs", projectileObjs);
    f.Field("ProjectileSpeeds", projectileSpeeds);
    f.Field("ProjectileWeapons", projectileWeapons);
    f.Field("MaterialColors", materialColors);
    f.Field("CatalogueWeaponEffects", catalogueWeaponEffects);
}

void EffectsResource::Awake() {
    Instance().Register(this);
    Load();
}

void EffectsResource::OnDestroy() {
    Instance().Forget(this);
}

}  // namespace kr
