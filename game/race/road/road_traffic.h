#pragma once
// Oncoming road traffic. Runner_Car (trucks of the content sections) and Runner_BOSS (the
// same mover, for traffic of the boss road) drive their rigid body along
// Runner_SceneManager::moveVector at 20 x a random factor in [2, 6] units per second, so
// trucks come at the racers at 40 to 120 units per second.
//
// A truck waits, parked, until the user is within activateDistance of it, so a section's
// traffic meets the racers instead of leaving before they arrive. Once it is more than
// recycleDistance behind the user it returns to its parking place and comes again, as long
// as that place is still respawnAhead or more ahead of the user; otherwise it is done and
// hides. A truck that has been hit is a wreck: it no longer drives or returns. The parking
// place is kept relative to the truck's parent, so traffic on a moving piece of road (the
// boss road) moves with it; Restart puts such a truck back in service there.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class Rigidbody;

class RoadTraffic : public Component {
public:
    static constexpr float BASE_SPEED = 20.0f;
    static constexpr float SPEED_FACTOR_MIN = 2.0f;
    static constexpr float SPEED_FACTOR_MAX = 6.0f;

    float activateDistance = 150.0f;
    float recycleDistance = 40.0f;
    float respawnAhead = 50.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The traffic in service (enabled and active), in the order it came into service: what
    // a search of the scene for RoadTraffic finds, without walking every object.
    static const std::vector<RoadTraffic*>& Live();
    void VisitFields(FieldVisitor& f) override;

    // Parked again at its place, whole: upright, kinematic, its record not hit, shown.
    void Restart();

    float speedFactor() const { return mSpeedFactor; }
    bool driving() const { return mDriving; }
    int recycles() const { return mRecycles; }
    Vec3 homePosition() const;

protected:
    RoadTraffic() = default;
    RoadTraffic(const RoadTraffic&) = default;

private:
    bool Wrecked() const;
    Vec3 Position() const;
    void Place(const Vec3& p);
    void Teleport(const Vec3& p);

    Handle<Rigidbody> mBody;
    float mSpeedFactor = 1.0f;
    Vec3 mHomeLocal{0, 0, 0};
    Quat mHomeRotation{1, 0, 0, 0};
    bool mDriving = false;
    int mRecycles = 0;
};

class Runner_Car final : public RoadTraffic {
    KR_COMPONENT(Runner_Car)
};

class Runner_BOSS final : public RoadTraffic {
    KR_COMPONENT(Runner_BOSS)
};

}  // namespace kr
