/*
 * Simulates one particle effect on the CPU. Step is the driver: it stores the emitter's placement,
 * ages and moves the live particles, then emits new ones from the time rate, the distance rate and
 * the bursts. Every route to a new particle ends in EmitInternal, which uses the placement stored
 * by the last Step and draws from one seeded random generator. Play and Stop only switch emission,
 * so particles already alive keep moving for as long as Step is called.
 */
#include "engine/render/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace kr {

namespace {
constexpr float kGravity = 9.81f;

// Rotation part of a placement, without its scale.
glm::mat3 RotationOf(const Mat4& m) {
    // Dividing each column by its length removes the scale. A column of almost no length is left
    // alone to avoid dividing by zero.
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(r[i]);
        if (len > 1e-6f) r[i] /= len;
    }
    return r;
}
}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings) : mSettings(std::move(settings)) {
    // A zero state would stay zero for ever under the shifts and xors below, so seed 0 runs as 1.
    // mSeedUsed keeps the value as it was set, so that Play can notice a change.
    mRng = mSettings.seed ? mSettings.seed : 1;
    mSeedUsed = mSettings.seed;
}

float ParticleEmitter::Random01() {
    // xorshift32: cheap, and the same seed replays the same effect.
    mRng ^= mRng << 13;
    mRng ^= mRng >> 17;
    mRng ^= mRng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never reaches 1.
    return static_cast<float>(mRng >> 8) * (1.0f / 16777216.0f);
}

// Reseeds only if the seed setting changed; otherwise the random sequence runs on from where it
// was. Calling Play while the emitter is already emitting leaves its clock alone, and live
// particles are kept in every case.
void ParticleEmitter::Play() {
    if (mSettings.seed != mSeedUsed) {
        mSeedUsed = mSettings.seed;
        mRng = mSeedUsed ? mSeedUsed : 1;
    }
    if (!mPlaying || !mEmitting) {
        mTime = 0.0f;
        mRateCarry = 0.0f;
        mDistanceCarry = 0.0f;
        // Forgetting the last position keeps movement made while stopped from counting as distance
        // travelled.
        mHasLastPosition = false;
    }
    mPlaying = true;
    mEmitting = true;
}

void ParticleEmitter::Stop(bool clear) {
    mPlaying = false;
    mEmitting = false;
    if (clear) Clear();
}

void ParticleEmitter::Emit(int count) { EmitInternal(count); }

Vec3 ParticleEmitter::WorldPosition(const Particle& p, const Mat4& m) const {
    if (mSettings.space == ParticleSpace::World) return p.position;
    return Vec3(m * Vec4(p.position, 1.0f));
}

Vec3 ParticleEmitter::WorldVelocity(const Particle& p, const Mat4& m) const {
    if (mSettings.space == ParticleSpace::World) return p.velocity;
    return glm::mat3(m) * p.velocity;
}

void ParticleEmitter::EmitInternal(int count) {
    const ParticleSettings& s = mSettings;
    // Requests beyond maxParticles are dropped, not queued: with 195 alive and a limit of 200,
    // asking for 10 gives 5. The outer max covers a limit lowered below the number alive.
    const int room = std::max(0, s.maxParticles - aliveCount());
    count = std::min(count, room);
    if (count <= 0) return;
    const Quat shapeRot = EulerToQuat(s.shapeRotation);
    const glm::mat3 rot = RotationOf(mPlacement);
    // Each random draw advances the shared generator, so adding, removing or reordering draws in
    // this loop changes what a given seed produces.
    for (int i = 0; i < count; ++i) {
        Vec3 pos{0, 0, 0}, dir{0, 0, 1};
        const auto randomDirection = [&]() {
            // An even pick of z gives an even spread over the sphere, since bands of equal height
            // have equal area. Picking an even angle instead would crowd the poles.
            const float z = Range(-1.0f, 1.0f);
            const float phi = Range(0.0f, 6.2831853f);
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vec3(r * std::cos(phi), r * std::sin(phi), z);
        };
        switch (s.shape) {
            case ParticleShape::Point:
                dir = randomDirection();
                break;
            case ParticleShape::Cone: {
                const float cosMax = std::cos(s.shapeAngle * kDeg2Rad);
                // Picking the cosine evenly spreads directions evenly over the cone's cap; for 25
                // degrees it lies between 0.906 and 1.
                const float cz = Range(cosMax, 1.0f);
                const float phi = Range(0.0f, 6.2831853f);
                const float sr = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
                dir = {sr * std::cos(phi), sr * std::sin(phi), cz};
                // The square root makes up for area growing with the radius squared: a draw of
                // 0.25 lands at half the radius, which encloses a quarter of the disc.
                const float rr = s.shapeRadius * std::sqrt(Random01());
                const float a = Range(0.0f, 6.2831853f);
                pos = {rr * std::cos(a), rr * std::sin(a), 0.0f};
                break;
            }
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                dir = randomDirection();
                if (s.shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
                // The same idea for a volume needs the cube root: 0.125 lands at half the radius.
                pos = dir * (s.shapeRadius * std::cbrt(Random01()));
                break;
            }
            case ParticleShape::Box:
                // Only the position is random here; the direction stays +z.
                pos = {Range(-0.5f, 0.5f) * s.shapeBox.x, Range(-0.5f, 0.5f) * s.shapeBox.y, Range(-0.5f, 0.5f) * s.shapeBox.z};
                break;
            case ParticleShape::Circle: {
                const float a = Range(0.0f, 6.2831853f);
                dir = {std::cos(a), std::sin(a), 0.0f};
                pos = dir * (s.shapeRadius * std::sqrt(Random01()));
                break;
            }
        }
        pos = shapeRot * pos;
        dir = shapeRot * dir;

        Particle p;
        const float speed = Range(s.speedMin, s.speedMax);
        if (s.space == ParticleSpace::World) {
            p.position = Vec3(mPlacement * Vec4(pos, 1.0f));
            // The position goes through the full placement, but the velocity only through its
            // rotation, so a scaled emitter does not throw world-space particles faster.
            p.velocity = rot * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        // The floor keeps lifetime above zero for the division in normalizedAge.
        p.lifetime = std::max(1e-3f, Range(s.lifetimeMin, s.lifetimeMax));
        p.startSize = Range(s.sizeMin, s.sizeMax);
        p.rotation = Range(s.rotationMin, s.rotationMax);
        p.spin = Range(s.spinMin, s.spinMax);
        if (s.palette.empty()) {
            p.startColor = Lerp(s.startColorA, s.startColorB, Random01());
        } else {
            // The product can round up to the palette size, so the index is held to the last
            // entry. With three colours, a draw of 0.5 gives 1.5 and picks index 1.
            const size_t k = std::min(s.palette.size() - 1, static_cast<size_t>(Random01() * s.palette.size()));
            p.startColor = s.palette[k];
        }
        mParticles.push_back(p);
    }
}

void ParticleEmitter::EmitBursts(float from, float to) {
    // Bursts whose time lies in [from, to); a burst at 0 fires on the cycle's first step.
    for (const ParticleBurst& b : mSettings.bursts) {
        // The half-open range makes a burst on a step boundary fire once: at 0.5 it belongs to
        // [0.5, 1.0), not to [0, 0.5).
        if (b.time >= from && b.time < to) EmitInternal(b.count);
    }
}

// Works in world space, where the ground is flat, and converts back for local particles.
void ParticleEmitter::CollideWithGround(Particle& p, const Mat4& emitterToWorld) const {
    const ParticleSettings& s = mSettings;
    const bool local = s.space == ParticleSpace::Local;
    Vec3 pos = local ? Vec3(emitterToWorld * Vec4(p.position, 1.0f)) : p.position;
    if (pos.y >= s.groundHeight) return;
    Vec3 vel = local ? glm::mat3(emitterToWorld) * p.velocity : p.velocity;
    pos.y = s.groundHeight;
    // Only a falling particle is reflected: -4 with a bounce of 0.3 becomes 1.2. One already
    // rising is just lifted to the surface.
    if (vel.y < 0.0f) vel.y = -vel.y * s.bounce;
    const float keep = 1.0f - Clamp01(s.groundFriction);
    vel.x *= keep;
    vel.z *= keep;
    if (local) {
        const Mat4 inv = glm::inverse(emitterToWorld);
        p.position = Vec3(inv * Vec4(pos, 1.0f));
        p.velocity = glm::mat3(inv) * vel;
    } else {
        p.position = pos;
        p.velocity = vel;
    }
}

void ParticleEmitter::Step(float dt, const Mat4& emitterToWorld) {
    mPlacement = emitterToWorld;
    const ParticleSettings& s = mSettings;
    dt = std::max(0.0f, dt);

    // Age and move the particles already alive.
    Vec3 accel = Vec3(0.0f, -kGravity * s.gravityModifier, 0.0f) + s.force;
    // The transpose of a pure rotation is its inverse, so this turns world gravity and wind into
    // the emitter's axes. Without it, particles of a tilted emitter would fall sideways.
    if (s.space == ParticleSpace::Local) accel = glm::transpose(RotationOf(emitterToWorld)) * accel;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops a long step from reversing it.
    const float damping = std::max(0.0f, 1.0f - s.drag * dt);
    for (size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is cheap but does not keep the order. The
            // index stays put so that the moved particle is stepped as well.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + accel * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        if (s.collideWithGround) CollideWithGround(p, emitterToWorld);
        ++i;
    }

    const Vec3 here = Vec3(emitterToWorld[3]);
    if (mPlaying && mEmitting) {
        // The minimum also guarantees that the wrapping loop below makes progress and ends.
        const float duration = std::max(1e-3f, s.duration);
        // A one-shot emits only for what is left of its duration.
        const float emitDt = s.looping ? dt : std::min(dt, duration - mTime);
        // The fraction is carried over so that low rates still emit: 10 per second at 0.016 s adds
        // 0.16 a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
        mRateCarry += s.rateOverTime * std::max(0.0f, emitDt);
        const int n = static_cast<int>(mRateCarry);
        mRateCarry -= static_cast<float>(n);
        EmitInternal(n);

        if (s.rateOverDistance > 0.0f && mHasLastPosition) {
            mDistanceCarry += glm::length(here - mLastPosition) * s.rateOverDistance;
            const int m = static_cast<int>(mDistanceCarry);
            mDistanceCarry -= static_cast<float>(m);
            EmitInternal(m);
        }

        // A step may cross the end of a cycle. With a duration of 1, a time of 0.9 and a dt of
        // 0.3, bursts in [0.9, 1) fire, then those in [0, 0.2), and the time ends at 0.2.
        float from = mTime, to = mTime + dt;
        while (true) {
            if (to < duration) {
                EmitBursts(from, to);
                mTime = to;
                break;
            }
            EmitBursts(from, duration);
            if (!s.looping) {
                // Only emission ends here; mPlaying stays set until the last particle has died.
                mEmitting = false;
                mTime = duration;
                break;
            }
            from = 0.0f;
            to -= duration;
        }
    }
    mLastPosition = here;
    mHasLastPosition = true;

    // A finished one-shot stops playing once its last particle is gone.
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

}  // namespace kr
