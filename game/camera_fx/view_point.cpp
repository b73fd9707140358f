/*
 * Lists a view point's fields for a visitor and computes the states between two view points.
 * LerpViewPoint gives the pose at a blend factor f, and BlendTimeScale works out the game speed
 * separately. Neither keeps state, so the caller holds the blend's clock and the last time scale.
 */
#include "game/camera_fx/view_point.h"

#include "engine/math/mathf.h"
#include "game/camera_fx/camera_framing.h"

namespace kr {

void CameraViewPoint::VisitFields(FieldVisitor& f, const std::string& prefix) {
    auto key = [&](const char* name) { return prefix + "." + name; };
    f.Field(key("position").c_str(), position);
    f.Field(key("positionL").c_str(), positionL);
    f.Field(key("positionR").c_str(), positionR);
    f.Field(key("rotation").c_str(), rotation);
    f.Field(key("smooth").c_str(), smooth);
    f.Field(key("fieldView").c_str(), fieldView);
    f.Field(key("pivotPointUp").c_str(), pivotPointUp);
    f.Field(key("scaleType").c_str(), scaleType);
    f.Field(key("timeScale").c_str(), timeScale);
    f.Field(key("lookAtWreck").c_str(), lookAtWreck);
}

CameraViewPoint LerpViewPoint(const CameraViewPoint& prev, const CameraViewPoint& target, float f) {
    CameraViewPoint out;
    if (f >= 1.0f) {
        // A finished blend holds the target's own values, to the last bit.
        out = target;
        // Back to the default 0, as on the path below, so the caller sets it at every f.
        out.timeScale = CameraViewPoint{}.timeScale;
        return out;
    }
    out.smooth = Lerp(prev.smooth, target.smooth, f);
    out.position = SwingOffset(prev.position, target.position, f);
    // The gap to the centre is lerped, not the side offset itself: x gaps of -2 and -4 at f = 0.5
    // give the swung centre's x minus 3.
    out.positionL = out.position + Lerp(prev.positionL - prev.position, target.positionL - target.position, f);
    out.positionR = out.position + Lerp(prev.positionR - prev.position, target.positionR - target.position, f);
    out.rotation = Lerp(prev.rotation, target.rotation, f);
    out.fieldView = Lerp(prev.fieldView, target.fieldView, f);
    out.pivotPointUp = Lerp(prev.pivotPointUp, target.pivotPointUp, f);
    out.scaleType = target.scaleType;
    out.lookAtWreck = target.lookAtWreck;
    return out;
}

float BlendTimeScale(const CameraViewPoint& prev, const CameraViewPoint& target, float f, float currentChangeTime,
                     float changeDuration, float keep) {
    switch (target.scaleType) {
        case CameraViewPoint::SCALE_BLEND:
            return Lerp(prev.timeScale, target.timeScale, f);
        case CameraViewPoint::SCALE_DIP:
            if (currentChangeTime > changeDuration) return keep;
            // With a target scale of 0.4, f = 0.25 gives 0.7, f = 0.5 gives 0.4 and f = 0.75 gives
            // 0.7 again; prev.timeScale plays no part.
            if (f <= 0.5f) return Lerp(1.0f, target.timeScale, 2.0f * f);
            return Lerp(target.timeScale, 1.0f, 2.0f * (f - 0.5f));
        default:
            return 1.0f;
    }
}

}  // namespace kr
