#pragma once
// ParticleSystem: a component that emits and simulates camera-facing particles.
//
// Simulation runs in LateUpdate on game time (Time::deltaTime), so effects behave the same
// headless. The effects pass draws every enabled system once per camera. A prefab may name a
// preset (a file assets/fx/<preset>.json with the same fields) and override fields after it:
//   {"type": "ParticleSystem", "preset": "flame", "rateOverTime": 40}
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/fx/particle_emitter.h"

namespace kr {

class ParticleSystem : public Component {
    KR_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    ParticleSettings& settings() { return mEmitter.settings(); }
    const ParticleSettings& settings() const { return mEmitter.settings(); }
    const ParticleEmitter& emitter() const { return mEmitter; }

    // Like most effect objects, a hit or an explosion is often several systems in one
    // hierarchy: these act on the systems of child objects too unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return mEmitter.isPlaying(); }
    // Still emitting or showing particles (here or, by default, in a child system).
    bool IsAlive(bool withChildren = true) const;

    // What happens once a played system has finished and every particle is gone (children
    // included): nothing, destroy the game object, or deactivate it.
    enum class StopAction { None = 0, Destroy = 1, Disable = 2 };
    StopAction stopAction = StopAction::None;
    // Runs on unscaled time, so it keeps moving while the game is paused (menus, rewards).
    bool useUnscaledTime = false;
    bool isEmitting() const { return mEmitter.isEmitting(); }
    int particleCount() const { return mEmitter.aliveCount(); }

    // Copies the fields of assets/fx/<name>.json over this system's. False (with an error
    // naming the file) when it is missing or malformed.
    bool ApplyPreset(const std::string& name);
    const std::string& preset() const { return mPreset; }

    // The placement particles are simulated and drawn against.
    Mat4 emitterToWorld() const;

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Every enabled system, for the effects pass.
    static const std::vector<ParticleSystem*>& All();

private:
    std::string where() const;
    ParticleEmitter mEmitter;
    std::string mPreset;
    bool mApplyingPreset = false;
    bool mWasAlive = false;
};

}  // namespace kr
