#pragma once
// EngineSystem: a module's hook into the frame loop (physics, animation, audio, rendering).
// Register with Engine::AddSystem; systems run in ascending order() within each stage (the
// values are named in system_order.h).
// The stages of one frame are written down in docs/frame-order.md.
namespace kr {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }

    // Before any component runs this frame (input is read here).
    virtual void OnFrameBegin() {}
    // After the FixedUpdates of each 0.02 s step: the physics step and its trigger events.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After Update, delayed calls and routines: animation and IK.
    virtual void OnAfterUpdate() {}
    // After LateUpdate: last adjustments before drawing (audio listener, shadows).
    virtual void OnAfterLateUpdate() {}
    // Drawing the frame.
    virtual void OnRender() {}
    // After destroys and scene loads of the frame.
    virtual void OnFrameEnd() {}
    // A scene's objects are about to be destroyed by a scene load.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace kr
