#pragma once
// KnockAway: how a racer riding into a truck or a barrier throws it. The contact gives the
// object a kick of a set strength along forward + up + a random wobble, struck low on the
// object so it tips as it goes; the racer's own run carries it along too, by the share a
// body of RACER_MASS moving at the racer's speed hands on to one of the object's mass.
// Bike and rider outweigh a cone a hundredfold and a truck the other way round, so a cone
// hops a metre or two and skids ahead, a barrier tips and slides, and a truck is shoved.
// A truck driving at the racers stops dead where it is hit, as the wreck it now is.
//
// A racer who cannot be hurt rams through instead: Ram shoves the truck off the racer's
// line, skidding aside along the road, so the racer rides past it rather than through it.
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

    // How far from the racer's line a rammed truck's centre comes to rest, and how far it
    // skids on down the road: as far as the racer rides in RAM_SLIDE_TIME.
    static constexpr float RAM_CLEARANCE = 2.4f;
    static constexpr float RAM_SLIDE_TIME = 0.3f;
    // Turns the body dynamic and sets it skidding aside, away from the racer and towards
    // the side with room, so that it stops inside |x| <= roadEdge less its half-width.
    static void Ram(Rigidbody& body, const Transform& racer, float speed, float roadEdge);
};

}  // namespace kr
