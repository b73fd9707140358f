#pragma once
// A camera view point of the chase rig: where the camera sits relative to the followed racer,
// how it looks, how fast it follows and the game speed it asks for. Values are scene data;
// in a rig's file each field is a key "<viewPoint>.<field>", e.g. "startViewPoint.fieldView".
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/math/types.h"

namespace kr {

struct CameraViewPoint {
    // How a blend into this view point changes the time scale.
    static constexpr int SCALE_NONE = 0;
    static constexpr int SCALE_BLEND = 1;
    static constexpr int SCALE_DIP = 2;

    Vec3 position{0, 0, 0};   // offset from the target with the racer at the road centre
    Vec3 positionL{0, 0, 0};  // ... with the steering target at the left edge (x = -6)
    Vec3 positionR{0, 0, 0};  // ... at the right edge (x = +6)
    Vec3 rotation{0, 0, 0};   // local Euler angles of the camera holder
    float smooth = 20.0f;     // follow speed (lerp factor per second)
    float fieldView = 60.0f;
    float pivotPointUp = -0.7f;
    int scaleType = SCALE_NONE;
    float timeScale = 0.0f;   // 0 stops the game: every view point in use must set it
    // Frames the fallen rider and the wrecked bike instead of the racer: the offsets are
    // taken from the ground between them (stretched to fit both), and the camera looks at
    // them rather than along `rotation`.
    bool lookAtWreck = false;

    void VisitFields(FieldVisitor& f, const std::string& prefix);
};

// The view point f (0..1) of the way from prev to target: every value lerped, but the camera
// offset swings round the target (SwingOffset) instead of cutting through it, with the side
// offsets kept at their lerped distance from it; the target's scale type and look. The time
// scale is left to the caller (it depends on the scale type).
CameraViewPoint LerpViewPoint(const CameraViewPoint& prev, const CameraViewPoint& target, float f);

// The time scale of a blend into target at f, currentChangeTime seconds into a blend of
// changeDuration: none -> 1, blend -> lerp, dip -> down to the target's scale at mid-blend and
// back to 1. For a dip past the end of the blend, `keep` is returned (the last value stays).
float BlendTimeScale(const CameraViewPoint& prev, const CameraViewPoint& target, float f, float currentChangeTime,
                     float changeDuration, float keep);

}  // namespace kr
