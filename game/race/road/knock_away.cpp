#include "game/race/road/knock_away.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/race/road/road_bed.h"

namespace kr {

namespace {

Vec3 RandomInsideUnitSphere() {
    // Rejection sampling keeps the point uniform inside the ball.
    for (;;) {
        const Vec3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace

void KnockAway::Apply(Rigidbody& body, const Vec3& forward, float speed, const Vec3& wobble, float strength) {
    Vec3 dir = forward + kVec3Up + wobble;
    const float len = glm::length(dir);
    dir = len > 1e-5f ? dir / len : kVec3Up;
    body.setIsKinematic(false);
    if (KnockedSolid* solid = body.GetComponent<KnockedSolid>()) solid->Knocked();
    // The kick lands on the face the racer meets, at wheel height.
    Vec3 hit = body.position() + kVec3Up * HIT_HEIGHT;
    if (const Collider* shape = body.GetComponent<Collider>()) {
        const Vec3 half = shape->bounds().extents();
        hit -= forward * (std::abs(forward.x) * half.x + std::abs(forward.z) * half.z);
    }
    body.AddForceAtPosition(dir * strength, hit, ForceMode::Impulse);
    // The run's share: level along the road, whatever the racer's pitch in a jump.
    Vec3 run{forward.x, 0.0f, forward.z};
    const float runLen = glm::length(run);
    if (runLen < 1e-5f || speed <= 0.0f) return;
    const float m = body.mass();
    const float carried = CARRY * RACER_MASS / (RACER_MASS + m) * speed;
    body.AddForce(run / runLen * (m * carried), ForceMode::Impulse);
}

void KnockAway::AtRandom(Rigidbody& body, const Transform& racer, float speed, int lo, int hi) {
    const Vec3 wobble = RandomInsideUnitSphere();
    Apply(body, racer.forward(), speed, wobble, float(kr::Random::Range(lo, hi + 1)));
}

}  // namespace kr
