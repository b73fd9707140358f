/*
 * Tests a box around a rider against the main camera's frustum. The frustum sits in a single
 * static slot, so many riders asking in one frame share one build.
 */
#include "game/rider/rider_view.h"

#include <optional>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"

namespace kr {
namespace {

// The camera's frustum, kept while the camera, its place and its lens stay the same.
const Frustum& ViewOf(const Camera& cam) {
    struct Cached {
        const Camera* camera = nullptr;
        int frame = -1;
        Mat4 world{0.0f}, projection{0.0f};
        std::optional<Frustum> frustum;
    };
    static Cached cache;
    const Mat4& world = cam.transform()->localToWorldMatrix();
    const Mat4 projection = cam.projectionMatrix();
    // The matrices are compared as well as the frame, so a camera that moves or zooms between two
    // calls in a frame gets a fresh frustum.
    if (cache.camera != &cam || cache.frame != Time::frameCount() || cache.world != world ||
        cache.projection != projection || !cache.frustum) {
        cache.camera = &cam;
        cache.frame = Time::frameCount();
        cache.world = world;
        cache.projection = projection;
        cache.frustum.emplace(projection * cam.viewMatrix());
    }
    return *cache.frustum;
}

}  // namespace

bool RiderView::MaySee(const Vec3& root) {
    const Camera* cam = Camera::main();
    if (!cam) return true;
    // A reach of 4 gives a cube with sides of 8, centred on the root.
    return ViewOf(*cam).Intersects(Bounds::FromCenterSize(root, Vec3(2.0f * REACH)));
}

}  // namespace kr
