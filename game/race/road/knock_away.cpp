#include "game/race/road/knock_away.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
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

// A parked body keeps the velocity its driving gave it; a truck stops where it crashes.
void TurnDynamic(Rigidbody& body) {
    if (!body.isKinematic()) return;
    body.setIsKinematic(false);
    body.setVelocity(kVec3Zero);
    body.setAngularVelocity(kVec3Zero);
    if (KnockedSolid* solid = body.GetComponent<KnockedSolid>()) solid->Knocked();
}

// The velocity that slides a body by `travel` over the road before its friction stops it:
// friction slows it along its own heading, so it keeps that heading all the way.
Vec3 SlideVelocity(const Vec3& travel) {
    const float len = glm::length(travel);
    if (len < 1e-5f) return kVec3Zero;
    const float g = -Physics::gravity().y;
    return travel / len * std::sqrt(2.0f * kContactFriction * std::max(0.0f, g) * len);
}

// The racer's heading level along the road, whatever its pitch in a jump; zero for none.
Vec3 LevelHeading(const Vec3& forward) {
    const Vec3 run{forward.x, 0.0f, forward.z};
    const float len = glm::length(run);
    return len > 1e-5f ? run / len : kVec3Zero;
}

}  // namespace

void KnockAway::Apply(Rigidbody& body, const Vec3& forward, float speed, const Vec3& wobble, float strength) {
    Vec3 dir = forward + kVec3Up + wobble;
    const float len = glm::length(dir);
    dir = len > 1e-5f ? dir / len : kVec3Up;
    TurnDynamic(body);
    // The kick lands on the face the racer meets, at wheel height.
    Vec3 hit = body.position() + kVec3Up * HIT_HEIGHT;
    if (const Collider* shape = body.GetComponent<Collider>()) {
        const Vec3 half = shape->bounds().extents();
        hit -= forward * (std::abs(forward.x) * half.x + std::abs(forward.z) * half.z);
    }
    body.AddForceAtPosition(dir * strength, hit, ForceMode::Impulse);
    // The run's share, level along the road.
    const Vec3 run = LevelHeading(forward);
    if (run == kVec3Zero || speed <= 0.0f) return;
    const float m = body.mass();
    const float carried = CARRY * RACER_MASS / (RACER_MASS + m) * speed;
    body.AddForce(run * (m * carried), ForceMode::Impulse);
}

void KnockAway::Ram(Rigidbody& body, const Transform& racer, float speed, float roadEdge) {
    TurnDynamic(body);
    const Vec3 at = body.position();
    const float lineX = racer.position().x;
    float half = 0.0f;
    if (const Collider* shape = body.GetComponent<Collider>()) half = shape->bounds().extents().x;
    const float room = std::max(0.0f, roadEdge - half);
    // Away from the racer, unless that side has no room for it to clear the line.
    float side = at.x >= lineX ? 1.0f : -1.0f;
    if (std::abs(lineX + side * RAM_CLEARANCE) > room) side = -side;
    const float targetX = std::clamp(lineX + side * RAM_CLEARANCE, -room, room);
    Vec3 run = LevelHeading(racer.forward());
    if (run == kVec3Zero) run = kVec3Forward;
    const Vec3 travel = Vec3{targetX - at.x, 0.0f, 0.0f} + run * (std::max(0.0f, speed) * RAM_SLIDE_TIME);
    body.setVelocity(SlideVelocity(travel));
    // Struck on one front corner, it swings its tail round as it goes.
    body.setAngularVelocity({0.0f, side * 0.8f, 0.0f});
}

void KnockAway::AtRandom(Rigidbody& body, const Transform& racer, float speed, int lo, int hi) {
    const Vec3 wobble = RandomInsideUnitSphere();
    Apply(body, racer.forward(), speed, wobble, float(kr::Random::Range(lo, hi + 1)));
}

}  // namespace kr
