#pragma once
// Runner_Chunk: one content section of the road (barriers, pads, ramps, trucks, diamonds,
// pick-ups). When added it sorts the section's colliders by layer: pads, ramps and rocket
// boosts go to boostList, everything else gets an obstacle record in barrierList.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/road/barrier_info.h"

namespace kr {

class Runner_Chunk final : public Component {
    KR_COMPONENT(Runner_Chunk)
public:
    // The visible rocket of a rocket-boost pick-up, and where it floats above the pad.
    static constexpr const char* ROCKET_MODEL = "Weapon/View/Item_Rocket";
    static constexpr float ROCKET_MODEL_HEIGHT = 1.5f;
    // Out of sight, a section's diamonds still turn while a racer is this close to it (far
    // more than a racer covers in a frame), so every diamond a racer can touch stands right.
    static constexpr float SPIN_REACH = 20.0f;

    std::vector<Handle<BarrierInfo>> barrierList;
    std::vector<Handle<GameObject>> boostList;

    void Awake() override;
    void Update() override;

    // Destroys every obstacle and boost object at or behind the user's z, and keeps the
    // rest; the records of destroyed objects leave the list.
    void ClearBarriers();
    void ClearBarriers(float userZ);

    int barrierCount() const { return static_cast<int>(barrierList.size()); }

    // Sorts the section's colliders; runs once, from Awake or from the road builder.
    void Setup();

    // Draws or stops drawing the section's meshes. Colliders, records and traffic carry on,
    // so a section out of sight still counts for the racers and the AI's look-ahead.
    void SetDrawn(bool drawn);
    bool drawn() const { return mDrawn; }

private:
    bool mSetUp = false;
    bool mDrawn = true;
    float mSpinOwed = 0.0f;  // game time the diamonds have not turned for
};

}  // namespace kr
