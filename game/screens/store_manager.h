#pragma once
// StoreManager: the garage scene "Store". It shows the store page when the scene starts,
// and stands the previews of the item shown on their anchors: a weapon on weaponPosition,
// a motor on motorPosition (dropping in with StoreObjectDown), both drawn with the
// showroom's preview material, and plays the upgrade effect.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {
class GameObject;
class Transform;
}  // namespace kr

namespace KVL7 {

class StoreManager final : public kr::Component {
    KR_COMPONENT(StoreManager)

public:
    // The live instance of this scene, or null.
    static StoreManager* get();

    kr::Handle<kr::Transform> weaponPosition;
    kr::Handle<kr::Transform> motorPosition;
    kr::Handle<kr::GameObject> efxUpgrade;
    // The preview material ("metalView"): every part keeps its colour times the tint, lit by
    // the showroom and never fogged.
    kr::Color metalViewTint{1, 1, 1, 1};

    // The preview shown; null before the first or when its model is missing.
    kr::Handle<kr::GameObject> currentWeapon;
    kr::Handle<kr::GameObject> currentMotor;

    void VisitFields(kr::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the resource (a "Weapon/View/" or "Moto/View/" path) in place of the previous
    // preview. A missing resource logs one line naming it and leaves the anchor empty.
    void CreateWeapon(const std::string& path);
    void CreateMotor(const std::string& path);
    // Restarts the upgrade effect.
    void PlayExfUpgrade();

private:
    void ApplyMetalView(kr::GameObject* model) const;
};

}  // namespace KVL7
