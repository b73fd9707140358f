#pragma once
// Robert Penner's easing equations. Every function takes
//   t: time since the start, b: start value, c: change (end - start), d: duration
// and returns the value at t. t is not clamped: callers clamp to [0, d].
namespace kr::easing {

float Linear(float t, float b, float c, float d);

float QuadIn(float t, float b, float c, float d);
float QuadOut(float t, float b, float c, float d);
float QuadInOut(float t, float b, float c, float d);
float CubicIn(float t, float b, float c, float d);
float CubicOut(float t, float b, float c, float d);
float CubicInOut(float t, float b, float c, float d);
float QuartIn(float t, float b, float c, float d);
float QuartOut(float t, float b, float c, float d);
float QuartInOut(float t, float b, float c, float d);
float QuintIn(float t, float b, float c, float d);
float QuintOut(float t, float b, float c, float d);
float QuintInOut(float t, float b, float c, float d);
float SineIn(float t, float b, float c, float d);
float SineOut(float t, float b, float c, float d);
float SineInOut(float t, float b, float c, float d);
float ExpoIn(float t, float b, float c, float d);
float ExpoOut(float t, float b, float c, float d);
float ExpoInOut(float t, float b, float c, float d);
float CircIn(float t, float b, float c, float d);
float CircOut(float t, float b, float c, float d);
float CircInOut(float t, float b, float c, float d);
float BackIn(float t, float b, float c, float d);
float BackOut(float t, float b, float c, float d);
float BackInOut(float t, float b, float c, float d);
float ElasticIn(float t, float b, float c, float d);
float ElasticOut(float t, float b, float c, float d);
float ElasticInOut(float t, float b, float c, float d);
float BounceIn(float t, float b, float c, float d);
float BounceOut(float t, float b, float c, float d);
float BounceInOut(float t, float b, float c, float d);

enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

using EaseFn = float (*)(float t, float b, float c, float d);
EaseFn GetEase(Ease e);
// "quadOut", "QuadOut" or "easeOutQuad" to an Ease; false when unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace kr::easing
