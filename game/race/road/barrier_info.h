#pragma once
// BarrierInfo: the record of one obstacle of a road section (barrier, truck, diamond,
// rocket pick-up, ...), added by Runner_Chunk to each obstacle collider's object. Contact
// handling marks it Dead on the first hit so a truck kills once; the AI's look-ahead reads
// the obstacle's place from obj and its extent from size.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace kr {

class BarrierInfo final : public Component {
    KR_COMPONENT(BarrierInfo)
public:
    // How fast diamonds turn about the world up axis, degrees per second.
    static constexpr float DIAMOND_SPIN = 300.0f;

    Handle<Transform> obj;
    Vec3 size{0, 0, 0};
    bool Dead = false;
    bool isDiamond = false;

    // Takes the obstacle's transform and world-bounds size; a diamond is turned by 10
    // degrees per unit of z so neighbours face different ways.
    void Init(const Vec3& worldSize);
    // Turns a diamond by dt seconds of spin.
    void Spin(float dt);
    // A knocked prop (barrier, cone, crate) lies low where it fell: it is ridden through,
    // not round.
    bool RiddenThrough() const;

    void VisitFields(FieldVisitor& f) override;
};

}  // namespace kr
