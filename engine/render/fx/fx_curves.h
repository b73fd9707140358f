#pragma once
// Few-key curves and gradients for effects, evaluated at t in 0..1 (normalised age or
// position along a trail). Keys are kept sorted by time; between keys values are linear,
// outside them the nearest key holds. No keys gives 1 (white for gradients).
//
// In prefab and preset files they travel as flat float lists:
//   curve    [t0, v0, t1, v1, ...]
//   gradient [t0, r0, g0, b0, a0, t1, r1, ...]
#include <vector>

#include "engine/math/types.h"

namespace kr {

class FloatCurve {
public:
    struct Key {
        float time;
        float value;
    };
    FloatCurve() = default;
    FloatCurve(std::initializer_list<Key> keys);
    static FloatCurve Constant(float v) { return FloatCurve{{0.0f, v}}; }

    float Evaluate(float t) const;
    void AddKey(float time, float value);
    const std::vector<Key>& keys() const { return mKeys; }
    bool empty() const { return mKeys.empty(); }

    std::vector<float> ToFloats() const;
    // False (curve unchanged) when the list's length is not a multiple of 2.
    bool FromFloats(const std::vector<float>& values);

private:
    std::vector<Key> mKeys;
};

class ColorGradient {
public:
    struct Key {
        float time;
        Color color;
    };
    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> keys);

    Color Evaluate(float t) const;
    void AddKey(float time, const Color& color);
    const std::vector<Key>& keys() const { return mKeys; }
    bool empty() const { return mKeys.empty(); }

    std::vector<float> ToFloats() const;
    // False (gradient unchanged) when the list's length is not a multiple of 5.
    bool FromFloats(const std::vector<float>& values);

private:
    std::vector<Key> mKeys;
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace kr
