#pragma once
// "ModelGallery": every motorbike with a rider and a weapon, the spare riders, the finish
// gate, the rocket pick-up and the racer cards, under one camera, for looking at the models:
//   kickrider --scene ModelGallery --screenshot /tmp/models.png --frames 10
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/rider_host.h"
#include "game/rider/held_weapons.h"

namespace kr {

class StoreObject;

// A racer shell for showing a rider: root, "Body" with "Moto" and "Rider" holders, the
// motorbike, the rider, its weapons and its controllers; the same build the race uses.
class GalleryRacer final : public Component, public RiderHost {
    KR_COMPONENT(GalleryRacer)
public:
    GalleryRacer() = default;
    GalleryRacer(const GalleryRacer& o) : Component(o) {}

    // motor may be null (a rider standing on its own).
    void Build(const StoreObject* motor, const StoreObject* rider, const StoreObject* weapon, bool withCard);
    void Start() override;
    void Update() override;

    Component* RiderHostComponent() override { return this; }
    bool RiderIsUser() const override { return false; }
    float RiderSteer() const override { return mSteer; }
    float RiderSpeed() const override { return 40.0f; }
    const StoreObject* RiderWeapon() const override { return mWeapon; }
    bool RiderIsRock() const override { return held.IsRock(); }
    WeaponManager* RiderWeaponManager() override;
    void RiderChangeHand(bool left) override { held.ChangeHand(left); }
    void RiderActionEnd(const std::string&, const std::string&) override {}

    HeldWeapons held;
    float steerPhase = 0;
    // Shown frozen part-way through an action instead of riding ("" rides).
    std::string poseState;
    int poseLayer = 0;
    float poseTime = 0.4f;

private:
    const StoreObject* mWeapon = nullptr;
    float mSteer = 0;
    bool mRiding = false;
};

// The look-at stages' light: sky, fog, ambient and a sun from the front left.
void BuildStudioLight();
// Builds the gallery into the active scene.
void BuildModelGallery();
// Three racers from the motor index `first` on, close up.
void BuildModelCloseUp(int first);
// Four racers from behind, where the race camera sits.
void BuildModelChase();
// Riders frozen part-way through their attacks, jump and hit: ModelActions1 to 3.
void BuildModelActions(int page);
// The garage's models of every motor and weapon: kind "View" (turntable) or "2D" (icon pose).
void BuildModelViews(const std::string& kind);

}  // namespace kr
