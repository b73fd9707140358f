/*
 * Derives a list of effect definitions from the weapon catalogue, one for each weapon and action,
 * and registers a particle prefab builder under the path of each. Defs is the single source:
 * registration and the path list both walk it, so they agree in content and order. It is built on
 * first use and then kept, so the weapon data must be complete by then.
 */
#include "game/camera_fx/weapon_effects.h"

#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/fx/particle_system.h"
#include "game/data/weapon_data.h"

namespace kr {

namespace {

struct WeaponEffectDef {
    std::string path;
    int kind = 0;  // weapon attr1: 0 single melee, 1 group melee, 2 gun
    bool kick = false;
};

// Empty pieces are dropped, so "Kick,,Punch," gives two actions. Spaces are kept: " Kick" would
// not count as a kick in Defs and would end up in the path.
std::vector<std::string> SplitActions(const std::string& actions) {
    std::vector<std::string> out;
    std::stringstream ss(actions);
    std::string a;
    while (std::getline(ss, a, ','))
        if (!a.empty()) out.push_back(a);
    return out;
}

const std::vector<WeaponEffectDef>& Defs() {
    static const std::vector<WeaponEffectDef> defs = [] {
        std::vector<WeaponEffectDef> out;
        std::vector<const StoreObject*> weapons(WeaponData::datas().begin(), WeaponData::datas().end());
        // The pointers were copied to a local list, so the rocket can be added at the end without
        // touching the catalogue.
        weapons.push_back(WeaponData::rocket());
        for (const StoreObject* w : weapons)
            for (const std::string& action : SplitActions(w->actions))
                out.push_back({"Effects/Weapon/" + w->prefabName + "_" + action, w->attr1, action == "Kick"});
        return out;
    }();
    return defs;
}

// The whole swish is a single burst at time 0, as the steady rate is zero: 26 particles for a wide
// one, 16 otherwise, both under the cap of 40. The last particle is gone after 0.3 s. A kick
// changes only the colours.
void BuildSwish(ParticleSettings& s, bool wide, bool kick) {
    s.looping = false;
    s.duration = 0.2f;
    s.maxParticles = 40;
    s.space = ParticleSpace::Local;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.3f;
    s.speedMin = wide ? 7.0f : 5.0f;
    s.speedMax = wide ? 11.0f : 8.0f;
    s.sizeMin = 0.06f;
    s.sizeMax = 0.12f;
    s.startColorA = kick ? Color{1.0f, 0.95f, 0.8f, 0.9f} : Color{0.85f, 0.95f, 1.0f, 0.95f};
    s.startColorB = kick ? Color{0.9f, 0.8f, 0.6f, 0.6f} : Color{0.6f, 0.8f, 1.0f, 0.7f};
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, wide ? 26 : 16}};
    s.shape = ParticleShape::Cone;
    s.shapeAngle = wide ? 70.0f : 45.0f;
    s.shapeRadius = 0.15f;
    s.drag = 2.0f;
    s.colorOverLife = ColorGradient({{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}});
    s.blend = ParticleBlend::Additive;
    s.velocityStretch = 0.05f;
    s.texture = "streak";
}

// Ten particles, larger and shorter-lived than those of the swish, leave in a narrow cone and are
// gone within 0.12 s.
void BuildMuzzle(ParticleSettings& s) {
    s.looping = false;
    s.duration = 0.1f;
    s.maxParticles = 20;
    s.space = ParticleSpace::Local;
    s.lifetimeMin = 0.06f;
    s.lifetimeMax = 0.12f;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    s.sizeMin = 0.25f;
    s.sizeMax = 0.45f;
    s.startColorA = {1.0f, 0.95f, 0.6f, 1.0f};
    s.startColorB = {1.0f, 0.6f, 0.2f, 1.0f};
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 10}};
    s.shape = ParticleShape::Cone;
    s.shapeAngle = 12.0f;
    s.shapeRadius = 0.05f;
    s.colorOverLife = ColorGradient({{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0.5f, 0.2f, 0}}});
    s.blend = ParticleBlend::Additive;
    s.texture = "flame";
}

}  // namespace

void RegisterWeaponEffects() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const WeaponEffectDef& def : Defs()) {
        // The definition is captured by copy, so the builder holds its own data.
        Resources::RegisterPrefab(def.path, [def](GameObject& root) {
            auto* ps = root.AddComponent<ParticleSystem>();
            // The kind is tested first; kick matters only to the swish. Any kind other than ranged
            // or group gets the narrow swish.
            if (def.kind == WeaponData::POWERTYPE_RANGED) BuildMuzzle(ps->settings());
            else BuildSwish(ps->settings(), def.kind == WeaponData::POWERTYPE_GROUP, def.kick);
            // Relies on both builders turning looping off: a looping system would not stop by
            // itself and so would never reach this action.
            ps->stopAction = ParticleSystem::StopAction::Destroy;
        });
    }
}

const std::vector<std::string>& WeaponEffectPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const WeaponEffectDef& d : Defs()) out.push_back(d.path);
        return out;
    }();
    return paths;
}

}  // namespace kr
