#pragma once
// AnimClip: keyframed local rotations and positions of bones, plus events at set times.
//
// Bones are named by path relative to the animator's object ("Hips/Spine/Chest") or by a
// bare name found anywhere below it ("Chest"). Rotations are slerped and positions lerped
// between keys; before the first key and after the last the end key holds.
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace kr {

struct RotationKey {
    float time = 0.0f;
    Quat value = kQuatIdentity;
};

struct PositionKey {
    float time = 0.0f;
    Vec3 value{0.0f};
};

struct BoneCurve {
    std::string bone;
    std::vector<RotationKey> rotation;  // empty: the clip leaves the rotation alone
    std::vector<PositionKey> position;  // empty: the clip leaves the position alone
};

// An event fired when playback passes its time. id is the interned name (AnimEventNames).
struct AnimEvent {
    float time = 0.0f;
    std::string name;
    int id = -1;
    std::string stringParam;
    float floatParam = 0.0f;
    int intParam = 0;
};

struct AnimClip {
    std::string name;
    std::string file;
    float length = 0.0f;
    bool loop = false;
    std::vector<BoneCurve> curves;
    std::vector<AnimEvent> events;  // sorted by time

    // Length used for timing: an empty or single-key clip counts as one second.
    float timingLength() const { return length > 1e-4f ? length : 1.0f; }
};

Quat SampleRotation(const std::vector<RotationKey>& keys, float t);
Vec3 SamplePosition(const std::vector<PositionKey>& keys, float t);

// Clip time at a normalized playback time: wrapped when looping, else held at the ends.
float ClipTimeAt(const AnimClip& clip, float normalizedTime, bool loop);

}  // namespace kr
