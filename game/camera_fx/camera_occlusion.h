#pragma once
// CameraOcclusion: keeps the chase camera's subject in sight through what stands in the way
// (bridge trusses, houses, lamp posts, a barrier at the finish). Every few frames the lines
// from the camera to the subject's points are tested against the boxes of the drawn meshes; a
// mesh across a line fades to a see-through ghost of itself, and fades back, and gets its own
// material again, once the lines are clear of it. Racers never fade, nor does anything under
// a transform the caller keeps (the subject itself, the camera rig).
//
// A mesh is tested against its own box turned with it (a diagonal strut counts only where it
// is), after a cheap test of its world box. Meshes already see-through, and meshes whose
// material is their own (someone animates it), are left alone.
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "engine/render/material.h"

namespace kr {

class MeshRenderer;
class Transform;

class CameraOcclusion {
public:
    static constexpr float kGhostAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.15f;
    // The lines are tested every this many updates (the fades move every update): a test
    // walks every drawn mesh, and a fade begun a frame or two late is not seen.
    static constexpr int kTestEvery = 3;

    CameraOcclusion() = default;
    // A copy (that of a cloned rig) starts with no ghosts: the ghosts stay the original's.
    CameraOcclusion(const CameraOcclusion&) {}
    CameraOcclusion& operator=(const CameraOcclusion&) { return *this; }
    ~CameraOcclusion();

    // Tests the lines from eye to each point and moves every ghost dt seconds on its fade.
    void Update(const Vec3& eye, std::span<const Vec3> points, std::span<const Transform* const> keep, float dt);
    // Every ghost back to its own material at once.
    void Clear();

    // The renderer is a ghost (fading out, faded, or fading back).
    bool IsGhost(const MeshRenderer* r) const;
    // Its current opacity: 1 when it is no ghost.
    float Opacity(const MeshRenderer* r) const;
    size_t ghostCount() const { return mGhosts.size(); }

private:
    struct Ghost {
        Handle<MeshRenderer> renderer;
        MaterialPtr original;
        MaterialPtr ghost;
        float opacity = 1.0f;
        bool blocking = false;
    };
    Ghost* Find(const MeshRenderer* r);
    const Ghost* Find(const MeshRenderer* r) const;
    void Restore(Ghost& g);

    std::vector<Ghost> mGhosts;
    int mUpdates = 0;
};

}  // namespace kr
