#pragma once
// EffectsResource: the race scene's shared effect templates, weapon attack effects,
// projectile records and materials. Racers' effect managers, the weapon manager and the boss
// draw on it. Templates are named by resource path in the scene or prefab file and loaded
// when the component wakes:
//   {"type": "EffectsResource",
//    "Effects": ["Effects/Wind", "Effects/Dash", ...],            // by EffectType
//    "WeaponEffects": ["Effects/Weapon/Weapon_Short_01_Attack1"],  // found by object name
//    "ProjectileObjs": ["..."], "ProjectileSpeeds": [1000], "ProjectileWeapons": ["Weapon_Gun01_01"],
//    "MaterialColors": [[0.16, 0.15, 0.14]]}                       // by MaterialType
// With "CatalogueWeaponEffects" (default true) the swing and muzzle effects made by code for
// every weapon of the catalogue are added after the listed ones.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"

namespace kr {

class GameObject;

class EffectsResource final : public Component {
    KR_COMPONENT(EffectsResource)
public:
    enum EffectType : int {
        Wind = 0,
        Dash = 1,
        Road = 2,
        Smoke = 3,
        MotoCrash = 4,
        WeaponHit = 5,
        CarExplode = 6,
        Confetti = 7,
        RocketGet = 8,
        Upgrade = 9,
        DiamondGet = 10,
        MAX = 11,
    };
    enum MaterialType : int { BrokenMate = 0 };

    struct Projectile {
        Handle<GameObject> Obj;  // the projectile template
        float Speed = 1000.0f;
        std::string Weapon;      // prefabName of the weapon it belongs to
    };

    EffectsResource() = default;
    ~EffectsResource() override;

    // The scene's live one (cached until destroyed); null when there is none.
    static EffectsResource* get();

    // Templates by EffectType (null where a path is missing or would not load).
    std::vector<Handle<GameObject>> Effects;
    std::vector<Handle<GameObject>> WeaponEffects;
    std::vector<Projectile> Projectiles;
    std::vector<MaterialPtr> Materials;

    // Resource paths and values as the file gives them.
    std::vector<std::string> effectPaths;
    std::vector<std::string> weaponEffectPaths;
    std::vector<std::string> projectileObjs;
    std::vector<float> projectileSpeeds;
    std::vector<std::string> projectileWeapons;
    std::vector<Vec3> materialColors;
    bool catalogueWeaponEffects = true;

    GameObject* Effect(EffectType type) const;
    GameObject* WeaponEffectByName(const std::string& name) const;
    const Projectile* WeaponProjectileByName(const std::string& name) const;
    MaterialPtr Material(MaterialType type) const;

    // Loads the templates and makes the materials (done on Awake; again after edits).
    void Load();

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kr
