#pragma once
// KnockAway: how a racer riding into a truck or a barrier throws it. The contact gives the
// object a kick of a set strength along forward + up + a random wobble, struck low on the
// object so it tips as it goes; the racer's own run carries it along too, by the share a
// body of RACER_MASS moving at the racer's speed hands on to one of the object's mass.
// Bike and rider outweigh a cone a hundredfold and a truck the other way round, so a cone
// hops a metre or two and skids ahead, a barrier tips and slides, and a truck is shoved.
//
//   KnockAway::Apply(*body, racer->forward(), racer.speed, wobble, 22.0f);
#include "engine/math/types.h"

namespace kr {

class Rigidbody;
class Transform;

struct KnockAway {
    // Motorbike and rider.
    static constexpr float RACER_MASS = 250.0f;
    // The racer rides on through what it hits (everything on the road is a trigger), so it
    // hands on less than half of what a head-on hit would.
    static constexpr float CARRY = 0.4f;
    // How high above the object's foot the kick lands on the face the racer meets: the
    // bike's front wheel.
    static constexpr float HIT_HEIGHT = 0.4f;

    // Turns the body dynamic and knocks it. forward: the racer's heading; speed: its speed
    // along it; wobble: a point in the unit ball; strength: the kick's impulse.
    static void Apply(Rigidbody& body, const Vec3& forward, float speed, const Vec3& wobble, float strength);
    // The same with the wobble and a whole strength in [lo, hi] drawn at random.
    static void AtRandom(Rigidbody& body, const Transform& racer, float speed, int lo, int hi);
};

}  // namespace kr
