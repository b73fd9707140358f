/*
 * Keeps the game, fixed and unscaled clocks in one static state. BeginFrame advances the game and
 * unscaled clocks once per frame, and AdvanceFixedTime moves the fixed clock by one step. While
 * the fixed-step flag is set, deltaTime and time report the fixed clock, so the same calls serve
 * both kinds of update.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace kr {

struct Time::State {
    bool realClock = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    float deltaTime = 0.0f;
    float smoothDelta = 0.0f;
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    int targetFrameRate = 60;
    int frameCount = 0;
    bool inFixed = false;
};

Time::State& Time::state() {
    static State s;
    return s;
}

void Time::Reset(bool realClock, float fixedDelta) {
    State& s = state();
    // Replacing the whole state also puts the time scale, delta cap and target frame rate back to
    // their defaults.
    s = State{};
    s.realClock = realClock;
    s.fixedDelta = fixedDelta;
    s.start = std::chrono::steady_clock::now();
}

void Time::BeginFrame(float unscaledDelta) {
    State& s = state();
    unscaledDelta = std::max(0.0f, unscaledDelta);
    s.unscaledDelta = unscaledDelta;
    // The cap applies before the scale: a 0.5 s frame with a cap of 1/3 and a scale of 0.5 gives
    // about 0.167 s of game time, while the unscaled clock moves the full 0.5 s.
    s.deltaTime = std::min(unscaledDelta, s.maximumDelta) * s.timeScale;
    // First frames seed the average; then a short exponential average keeps it steady.
    s.smoothDelta = s.frameCount == 0 ? s.deltaTime : s.smoothDelta + (s.deltaTime - s.smoothDelta) * 0.2f;
    s.time += s.deltaTime;
    s.unscaledTime += unscaledDelta;
    s.frameCount++;
}

void Time::SetInFixedStep(bool inFixed) { state().inFixed = inFixed; }
void Time::AdvanceFixedTime() { state().fixedTime += state().fixedDelta; }

float Time::deltaTime() {
    const State& s = state();
    return s.inFixed ? s.fixedDelta : s.deltaTime;
}
float Time::smoothDeltaTime() { return state().smoothDelta; }
float Time::unscaledDeltaTime() { return state().unscaledDelta; }
float Time::fixedDeltaTime() { return state().fixedDelta; }
float Time::fixedUnscaledDeltaTime() { return state().fixedDelta; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
// Routine waits on game time compare against this value.
double Time::timeAsDouble() {
    const State& s = state();
    return s.inFixed ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::realtimeSinceStartup() {
    const State& s = state();
    // Without the real clock this follows the frame times passed in, so it does not depend on how
    // fast the machine runs.
    if (!s.realClock) return static_cast<float>(s.unscaledTime);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - s.start).count();
}
float Time::timeScale() { return state().timeScale; }
// Negative scales become 0, so game time can pause but not run backwards.
void Time::setTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return state().maximumDelta; }
// The lower limit of one millisecond keeps a zero or negative cap from stopping game time.
void Time::setMaximumDeltaTime(float seconds) { state().maximumDelta = std::max(0.001f, seconds); }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
int Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixed; }

}  // namespace kr
