#pragma once
// The weapons' attack effects, made by code: a bright swish for every melee attack action and
// a muzzle flash for every shot, one template per weapon and action, registered as
// "Effects/Weapon/<prefabName>_<Action>" so the template's name is what the weapon manager
// asks the effect resources for. Each removes itself once its particles are gone.
#include <string>
#include <vector>

namespace kr {

// Safe to call more than once.
void RegisterWeaponEffects();
// Every path RegisterWeaponEffects makes, in catalogue order.
const std::vector<std::string>& WeaponEffectPaths();

}  // namespace kr
