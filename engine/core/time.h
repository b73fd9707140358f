#pragma once
// Time: the frame's clocks. deltaTime is game time (scaled by timeScale and capped);
// unscaledDeltaTime ignores the scale. Inside FixedUpdate, deltaTime is the fixed step.
// Headless runs advance every clock by the fixed frame time they are given, so a run with
// the same seed and input is the same run every time.
namespace kr {

class Time {
public:
    static float deltaTime();
    static float smoothDeltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int frameCount();
    static bool inFixedTimeStep();

private:
    friend class Engine;
    struct State;
    static State& state();
    static void Reset(bool realClock, float fixedDelta);
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    static void AdvanceFixedTime();
};

}  // namespace kr
