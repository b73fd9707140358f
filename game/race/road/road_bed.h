#pragma once
// The road bed: solid boxes under the road's surface that knocked barriers and trucks land
// on. Everything the racers meet is a trigger, so the bed and the solid shapes of knocked
// objects sit on a layer of their own that collides with nothing else: racers, their
// triggers and their riders never feel it, and casts skip it (it is the layer casts ignore).
//
// A knocked object carries its solid shape switched off (a KnockedSolid on the object);
// the shape comes on once the object's body turns dynamic and goes off when it is parked
// kinematic again, so a parked obstacle stays a trigger and nothing more. One that leaves
// the bed (off its far side, or a gap) is parked where it is once it has fallen LOST_DEPTH
// below the road: nobody can see or meet it there, and a body falling for ever would cost
// a physics step and its trigger queries every frame for the rest of the race.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"

namespace kr {

struct RoadBed {
    static constexpr int LAYER = kIgnoreRaycastLayer;
    // The bed's layer collides with itself only.
    static void SetUpLayers();
};

class KnockedSolid final : public Component {
    KR_COMPONENT(KnockedSolid)
public:
    static constexpr float LOST_DEPTH = 50.0f;

    void Awake() override;
    void Update() override;
    // Puts the shape on at once, so the knock that follows spins the object as its shape
    // says rather than as a shapeless point would.
    void Knocked();

    Collider* solid() const { return mSolid.get(); }

private:
    Handle<Rigidbody> mBody;
    Handle<Collider> mSolid;
};

}  // namespace kr
