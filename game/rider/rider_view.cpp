#include "game/rider/rider_view.h"

#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"

namespace kr {

bool RiderView::MaySee(const Vec3& root) {
    const Camera* cam = Camera::main();
    if (!cam) return true;
    const Frustum view(cam->projectionMatrix() * cam->viewMatrix());
    return view.Intersects(Bounds::FromCenterSize(root, Vec3(2.0f * REACH)));
}

}  // namespace kr
