/*
 * Computes eased values between b and b + c, and finds a curve by enum value or by name. A typical
 * In curve works on t / d, running 0 to 1; many Out curves shift that to -1 to 0; and a typical
 * InOut curve scales time to 0 to 2 and joins its halves at 1, where the value is b + c / 2. d
 * must not be zero, as the curves divide by it. kTable ties enum value, name and function together
 * for both lookups.
 */
#include "engine/math/easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace kr::easing {
namespace {
constexpr float kPi = 3.14159265358979f;
}

float Linear(float t, float b, float c, float d) { return c * t / d + b; }

float QuadIn(float t, float b, float c, float d) { t /= d; return c * t * t + b; }
float QuadOut(float t, float b, float c, float d) { t /= d; return -c * t * (t - 2) + b; }
// With b 0, c 100 and d 2, t 1.5 falls in the second half: t becomes 0.5 and the result is -50 *
// (0.5 * -1.5 - 1) = 87.5.
float QuadInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

float CubicIn(float t, float b, float c, float d) { t /= d; return c * t * t * t + b; }
// On -1 to 0 the cube rises from -1 to 0, so adding 1 gives a curve from 0 to 1 that flattens at
// the end.
float CubicOut(float t, float b, float c, float d) { t = t / d - 1; return c * (t * t * t + 1) + b; }
float CubicInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

float QuartIn(float t, float b, float c, float d) { t /= d; return c * t * t * t * t + b; }
// An even power loses the sign of the shifted time, so this form subtracts 1 and negates where the
// cubic and quintic ones add 1.
float QuartOut(float t, float b, float c, float d) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }
float QuartInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

float QuintIn(float t, float b, float c, float d) { t /= d; return c * t * t * t * t * t + b; }
float QuintOut(float t, float b, float c, float d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }
float QuintInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

// The cosine falls from 1 to 0 over a quarter turn, so -c * cos + c rises from 0 to c.
float SineIn(float t, float b, float c, float d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }
float SineOut(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2)) + b; }
float SineInOut(float t, float b, float c, float d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }

float ExpoIn(float t, float b, float c, float d) {
    // The power is 2^-10 at the start, not zero, so without the test the curve would begin about c
    // / 1024 away from b.
    return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
float ExpoOut(float t, float b, float c, float d) {
    // The mirror case: the formula stops about c / 1024 short of the end, so t == d returns the
    // exact target.
    return t == d ? b + c : c * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float ExpoInOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + b;
}

// Past t = d the value under the root turns negative and the result is NaN, so clamping t matters
// more here than for the polynomial curves.
float CircIn(float t, float b, float c, float d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }
float CircOut(float t, float b, float c, float d) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }
float CircInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

// s sets how far the curve backs up before it advances. With this value it dips about 0.1 * c
// below b, near t = 0.42 * d.
float BackIn(float t, float b, float c, float d) {
    const float s = 1.70158f;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
float BackOut(float t, float b, float c, float d) {
    const float s = 1.70158f;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float BackInOut(float t, float b, float c, float d) {
    // Each half covers just c / 2, so s is enlarged to keep the overshoot near 0.1 * c.
    const float s = 1.70158f * 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

float ElasticIn(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    float p = d * 0.3f;
    // A quarter period of phase shift puts the sine at -1 when the shifted t reaches 0, so the
    // swing ends on b + c.
    float s = p / 4;
    t -= 1;
    return -(c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
// Starts at full amplitude, where the sine is -1 and cancels c, then decays around b + c.
float ElasticOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    float p = d * 0.3f;
    float s = p / 4;
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
float ElasticInOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d / 2;
    // Time has been scaled to 0 to 2 here, so the end is 2 and not 1.
    if (t == 2) return b + c;
    float p = d * (0.3f * 1.5f);
    float s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5f * (c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    t -= 1;
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5f + c + b;
}

// Four parabolas that meet at b + c. At t = 1 / 2.75 the first gives 7.5625 / 2.75^2 = 1; the
// later ones dip to 0.75, 0.9375 and 0.984375 of c before returning to it.
float BounceOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return c * (7.5625f * t * t + 0.75f) + b; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return c * (7.5625f * t * t + 0.9375f) + b; }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
// Plays BounceOut backwards in time and flips it. The inner call gets a start of 0 so that b is
// added once.
float BounceIn(float t, float b, float c, float d) { return c - BounceOut(d - t, 0, c, d) + b; }
float BounceInOut(float t, float b, float c, float d) {
    if (t < d / 2) return BounceIn(t * 2, 0, c, d) * 0.5f + b;
    return BounceOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

namespace {
struct Entry {
    const char* name;
    Ease ease;
    EaseFn fn;
};
// Names are lower case because ParseEase lowers its input before comparing. A curve without a row
// here cannot be parsed, and GetEase gives Linear for it.
const Entry kTable[] = {
    {"linear", Ease::Linear, Linear},
    {"quadin", Ease::QuadIn, QuadIn}, {"quadout", Ease::QuadOut, QuadOut}, {"quadinout", Ease::QuadInOut, QuadInOut},
    {"cubicin", Ease::CubicIn, CubicIn}, {"cubicout", Ease::CubicOut, CubicOut}, {"cubicinout", Ease::CubicInOut, CubicInOut},
    {"quartin", Ease::QuartIn, QuartIn}, {"quartout", Ease::QuartOut, QuartOut}, {"quartinout", Ease::QuartInOut, QuartInOut},
    {"quintin", Ease::QuintIn, QuintIn}, {"quintout", Ease::QuintOut, QuintOut}, {"quintinout", Ease::QuintInOut, QuintInOut},
    {"sinein", Ease::SineIn, SineIn}, {"sineout", Ease::SineOut, SineOut}, {"sineinout", Ease::SineInOut, SineInOut},
    {"expoin", Ease::ExpoIn, ExpoIn}, {"expoout", Ease::ExpoOut, ExpoOut}, {"expoinout", Ease::ExpoInOut, ExpoInOut},
    {"circin", Ease::CircIn, CircIn}, {"circout", Ease::CircOut, CircOut}, {"circinout", Ease::CircInOut, CircInOut},
    {"backin", Ease::BackIn, BackIn}, {"backout", Ease::BackOut, BackOut}, {"backinout", Ease::BackInOut, BackInOut},
    {"elasticin", Ease::ElasticIn, ElasticIn}, {"elasticout", Ease::ElasticOut, ElasticOut}, {"elasticinout", Ease::ElasticInOut, ElasticInOut},
    {"bouncein", Ease::BounceIn, BounceIn}, {"bounceout", Ease::BounceOut, BounceOut}, {"bounceinout", Ease::BounceInOut, BounceInOut},
};
}  // namespace

EaseFn GetEase(Ease e) {
    for (const auto& entry : kTable)
        if (entry.ease == e) return entry.fn;
    return Linear;
}

// name must not be null. out is written only on success, so a caller's default survives an unknown
// name.
bool ParseEase(const char* name, Ease& out) {
    std::string s;
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (const char* p = name; *p; ++p) s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // "easeOutQuad" reads as "outquad": turn it round to "quadout".
    if (s.rfind("ease", 0) == 0) {
        s = s.substr(4);
        // "inout" has to be tried before "in"; otherwise "inoutquad" would turn into "outquadin"
        // and match nothing. A name such as "easeLinear" has no direction and is compared as
        // "linear".
        for (const char* dir : {"inout", "in", "out"}) {
            std::string d = dir;
            if (s.rfind(d, 0) == 0) {
                s = s.substr(d.size()) + d;
                break;
            }
        }
    }
    for (const auto& entry : kTable) {
        if (s == entry.name) {
            out = entry.ease;
            return true;
        }
    }
    return false;
}

}  // namespace kr::easing
