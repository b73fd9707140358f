/*
 * Stores keys sorted by time and interpolates between them, for both float curves and colour
 * gradients. Constructors, AddKey and FromFloats all insert through InsertSorted, so EvaluateKeys
 * can rely on the order and find its segment with one forward scan. ToFloats and FromFloats must
 * agree on the layout of a key, two floats for a curve and five for a gradient.
 */
#include "engine/render/fx/fx_curves.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace kr {

namespace {
template <typename K, typename V, typename L>
V EvaluateKeys(const std::vector<K>& keys, float t, V none, V K::*field, L lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // Stops at the first key at or after t. Two inner keys with the same time make a step: with
    // (0, 0), (0.5, 1), (0.5, 3), (1, 3), t = 0.5 gives 1 and anything just above gives 3.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            const float span = b.time - a.time;
            return lerp(a.*field, b.*field, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().*field;
}

template <typename K>
void InsertSorted(std::vector<K>& keys, K key) {
    // upper_bound places a new key after those with an equal time, so the order of adding decides
    // which side of a step each value is on.
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const K& k) { return t < k.time; });
    keys.insert(it, key);
}
}  // namespace

FloatCurve::FloatCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value);
}

float FloatCurve::Evaluate(float t) const {
    // The fallback of 1 leaves a product unchanged, so a particle size curve without keys keeps
    // the start size.
    return EvaluateKeys(mKeys, t, 1.0f, &Key::value, [](float a, float b, float u) { return LerpUnclamped(a, b, u); });
}

void FloatCurve::AddKey(float time, float value) { InsertSorted(mKeys, Key{time, value}); }

std::vector<float> FloatCurve::ToFloats() const {
    std::vector<float> out;
    for (const Key& k : mKeys) {
        out.push_back(k.time);
        out.push_back(k.value);
    }
    return out;
}

bool FloatCurve::FromFloats(const std::vector<float>& v) {
    // Tested before the clear, so a rejected list leaves the old keys in place. Accepted lists may
    // be in any time order.
    if (v.size() % 2 != 0) return false;
    mKeys.clear();
    for (size_t i = 0; i < v.size(); i += 2) AddKey(v[i], v[i + 1]);
    return true;
}

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.color);
}

Color ColorGradient::Evaluate(float t) const {
    return EvaluateKeys(mKeys, t, Color::White(), &Key::color, [](const Color& a, const Color& b, float u) { return Lerp(a, b, u); });
}

void ColorGradient::AddKey(float time, const Color& color) { InsertSorted(mKeys, Key{time, color}); }

std::vector<float> ColorGradient::ToFloats() const {
    std::vector<float> out;
    for (const Key& k : mKeys) {
        for (float f : {k.time, k.color.r, k.color.g, k.color.b, k.color.a}) out.push_back(f);
    }
    return out;
}

bool ColorGradient::FromFloats(const std::vector<float>& v) {
    if (v.size() % 5 != 0) return false;
    mKeys.clear();
    for (size_t i = 0; i < v.size(); i += 5) AddKey(v[i], Color(v[i + 1], v[i + 2], v[i + 3], v[i + 4]));
    return true;
}

}  // namespace kr
