/*
 * Turns keyframes and a playback time into a value. ClipTimeAt converts normalized time to seconds
 * in the clip, and the two samplers look up the keys around that second and interpolate. Without
 * keys they give the identity rotation or a zero position.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace kr {

namespace {

// Index of the last key at or before t; keys are sorted and non-empty.
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // With key times 0, 1, 1, 2 and t = 1 this lands on index 3, so index 2 is returned: of keys
    // sharing a time, the last wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

}  // namespace

Quat SampleRotation(const std::vector<RotationKey>& keys, float t) {
    if (keys.empty()) return kQuatIdentity;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last key, so i + 1 exists.
    size_t i = KeyBefore(keys, t);
    const RotationKey& a = keys[i];
    const RotationKey& b = keys[i + 1];
    float span = b.time - a.time;
    float f = span > 0.0f ? (t - a.time) / span : 0.0f;
    return glm::slerp(a.value, b.value, f);
}

Vec3 SamplePosition(const std::vector<PositionKey>& keys, float t) {
    if (keys.empty()) return Vec3(0.0f);
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    size_t i = KeyBefore(keys, t);
    const PositionKey& a = keys[i];
    const PositionKey& b = keys[i + 1];
    float span = b.time - a.time;
    float f = span > 0.0f ? (t - a.time) / span : 0.0f;
    return a.value + (b.value - a.value) * f;
}

float ClipTimeAt(const AnimClip& clip, float normalizedTime, bool loop) {
    if (clip.length <= 0.0f) return 0.0f;
    if (loop) {
        // Floor, unlike truncation, also wraps backwards play: 2.25 and -0.75 both give 0.25.
        // Exactly 1.0 wraps to the start.
        float f = normalizedTime - std::floor(normalizedTime);
        return f * clip.length;
    }
    return std::clamp(normalizedTime, 0.0f, 1.0f) * clip.length;
}

}  // namespace kr
