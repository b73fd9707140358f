/*
 * Keeps the state of one road object: whether it was hit, its size, and whether it is a diamond,
 * which gets its own starting angle.
 */
#include "game/race/road/barrier_info.h"

#include "engine/core/game_object.h"
#include "game/core/runner_const.h"

namespace kr {

KR_REGISTER_COMPONENT(BarrierInfo);

void BarrierInfo::Init(const Vec3& worldSize) {
    obj = transform();
    Dead = false;
    size = worldSize;
    isDiamond = gameObject()->layer() == RunnerConst::LAYER_DIAMOND;
    // The angle follows z, so diamonds 3 units apart stand 30 degrees apart.
    if (isDiamond) transform()->setLocalEulerAngles({0.0f, 10.0f * transform()->position().z, 0.0f});
}

void BarrierInfo::Spin(float dt) {
    if (Transform* t = obj.get()) t->Rotate({0.0f, DIAMOND_SPIN * dt, 0.0f}, Transform::Space::World);
}

// A truck marked Dead still gives false here; only the barrier layer can be ridden through.
bool BarrierInfo::RiddenThrough() const { return Dead && gameObject()->layer() == RunnerConst::LAYER_BARRIER; }

void BarrierInfo::VisitFields(FieldVisitor& f) {
    f.Field("obj", obj);
    f.Field("size", size);
    f.Field("Dead", Dead);
    f.Field("isDiamond", isDiamond);
}

}  // namespace kr
