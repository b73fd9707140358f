#pragma once
// ParticleEmitter: the simulation behind a ParticleSystem, free of any scene object so it
// can be stepped and checked on its own. Time is whatever the caller steps it by (the
// component uses game time).
//
// Local space keeps particles in the emitter's own coordinates, so they travel with it;
// world space leaves them where they were born when the emitter moves.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/fx/fx_curves.h"

namespace kr {

enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Point = 0, Cone = 1, Sphere = 2, Hemisphere = 3, Box = 4, Circle = 5 };
enum class ParticleBlend { Alpha = 0, Additive = 1 };

struct ParticleBurst {
    float time = 0.0f;   // seconds into each cycle of the duration
    int count = 10;
};

struct ParticleSettings {
    // Playback
    float duration = 1.0f;         // one cycle; emission of a one-shot ends after it
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 200;
    ParticleSpace space = ParticleSpace::Local;
    uint32_t seed = 1;

    // Each particle's start, picked uniformly in [min, max]
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;
    float sizeMin = 0.5f, sizeMax = 0.5f;
    float rotationMin = 0.0f, rotationMax = 0.0f;   // degrees, about the view axis
    float spinMin = 0.0f, spinMax = 0.0f;           // degrees per second
    Color startColorA = Color::White();
    Color startColorB = Color::White();             // start colour is a random mix of A and B
    std::vector<Color> palette;                      // when set, one of these instead (confetti)

    // Emission
    float rateOverTime = 10.0f;      // particles per second
    float rateOverDistance = 0.0f;   // particles per metre the emitter travels
    std::vector<ParticleBurst> bursts;

    // Shape: particles start on or in it and move along its direction, in emitter space
    // rotated by shapeRotation (Euler degrees). The cone opens around +z.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;        // cone half-angle, degrees
    float shapeRadius = 0.1f;        // cone base, sphere, hemisphere, circle
    Vec3 shapeBox{1, 1, 1};
    Vec3 shapeRotation{0, 0, 0};

    // Forces
    float gravityModifier = 0.0f;    // times 9.81 m/s^2 downwards in world space
    Vec3 force{0, 0, 0};             // constant acceleration, world space (wind)
    float drag = 0.0f;               // fraction of velocity lost per second

    // Bouncing off a flat ground (world y = groundHeight), for sparks and confetti.
    bool collideWithGround = false;
    float groundHeight = 0.0f;
    float bounce = 0.3f;             // share of the downward speed kept, upwards
    float groundFriction = 0.5f;     // share of the sideways speed lost at each hit

    // Over life (t = age / lifetime)
    ColorGradient colorOverLife;     // multiplies the start colour
    FloatCurve sizeOverLife;         // multiplies the start size

    // Drawing
    ParticleBlend blend = ParticleBlend::Alpha;
    float velocityStretch = 0.0f;    // > 0 stretches quads along their velocity (sparks, streaks)
    std::string texture = "soft";    // a name from FxTextures
};

struct Particle {
    Vec3 position;       // in the simulation space
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;   // degrees
    float spin = 0.0f;
    Color startColor;
    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEmitter {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings settings);

    ParticleSettings& settings() { return mSettings; }
    const ParticleSettings& settings() const { return mSettings; }

    // Starts (or restarts) a cycle; a paused one resumes.
    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { mParticles.clear(); }
    // Emits count particles now, from the emitter's current placement.
    void Emit(int count);

    // True from Play until Stop, or until a one-shot has ended and its last particle died.
    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mPlaying && mEmitting; }
    float time() const { return mTime; }   // seconds into the current cycle

    // Advances by dt with the emitter placed at emitterToWorld this step.
    void Step(float dt, const Mat4& emitterToWorld);

    const std::vector<Particle>& particles() const { return mParticles; }
    int aliveCount() const { return static_cast<int>(mParticles.size()); }
    // Where a particle is in world space, given the emitter's current placement.
    Vec3 WorldPosition(const Particle& p, const Mat4& emitterToWorld) const;
    Vec3 WorldVelocity(const Particle& p, const Mat4& emitterToWorld) const;

private:
    void EmitInternal(int count);
    void EmitBursts(float from, float to);
    void CollideWithGround(Particle& p, const Mat4& emitterToWorld) const;
    float Random01();
    float Range(float a, float b) { return a + (b - a) * Random01(); }

    ParticleSettings mSettings;
    std::vector<Particle> mParticles;
    Mat4 mPlacement{1.0f};
    Vec3 mLastPosition{0, 0, 0};
    bool mHasLastPosition = false;
    bool mPlaying = false;
    bool mEmitting = false;
    float mTime = 0.0f;
    float mRateCarry = 0.0f;
    float mDistanceCarry = 0.0f;
    uint32_t mRng = 1;
    uint32_t mSeedUsed = 1;
};

}  // namespace kr
