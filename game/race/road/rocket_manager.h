#pragma once
// RocketManager: lays the rocket launcher pick-ups of a boss road. Each time the user passes
// another `distance` units it puts the next pick-up `distance` ahead of the user, on the
// right (x = SIDE_X) for odd counts and on the left for even ones. Pick-ups left far behind
// are removed, so an endless road does not pile them up. It lives on the boss, so it runs
// on boss levels only.
//
//   {"type": "RocketManager", "distance": 160, "pickup": "Road/Rocket"}
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class GameObject;

class RocketManager final : public Component {
    KR_COMPONENT(RocketManager)
public:
    static constexpr float SIDE_X = 1.8f;
    // A pick-up this far behind the user is gone for good.
    static constexpr float REMOVE_BEHIND = 60.0f;

    RocketManager() = default;
    RocketManager(const RocketManager& o) : Component(o), distance(o.distance), pickupPath(o.pickupPath) {}

    float distance = 160.0f;
    // The pick-up template by resource path: a trigger on the rocket pick-up layer.
    std::string pickupPath = "Road/Rocket";
    int currentIndex = 0;

    // The pick-ups on the road, oldest first.
    const std::vector<Handle<GameObject>>& pickups() const { return mPickups; }

    void VisitFields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    Handle<GameObject> mTemplate;
    std::vector<Handle<GameObject>> mPickups;
};

}  // namespace kr
