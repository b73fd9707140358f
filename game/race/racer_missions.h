#pragma once
// RacerMissions: what touching a road object does, by the layer of its collider, and the
// record that lets each object act once per racer. The user's racer counts what it takes
// (the counters and their posting are the racer's own, the HUD reads them there).
#include <vector>

#include "engine/core/handle.h"

namespace kr {

class Collider;
class GameObject;
class Runner_Player;

// A mission counter's id, posted with every change of the counter.
enum class FieldType : int { NON = 0, KILL = 1, JUMP = 2, ACC = 3, DIAMOND = 4, BOX = 5, BARRIER = 6, BLOOD = 7 };

class RacerMissions {
public:
    // The shell's trigger and the motorbike's box both report the same road object, and a
    // knocked barrier can fly along and touch again: true the first time only.
    bool FirstTouch(const GameObject* obj);
    // The user's racer's handler; an AI racer's handles a few layers its own way.
    static void HandleContact(Runner_Player& racer, Collider* other);
    // Speed pads boost; jump ramps boost and throw the racer up.
    static void TakeBoostPad(Runner_Player& racer, int layer);
    // Barriers never hurt: they count and fly off.
    static void KnockBarrier(Runner_Player& racer, Collider* other);
    // The rocket launcher in hand, a long high jump and the treasure-box shot.
    static void EatRocketBoost(Runner_Player& user, Collider* other);

private:
    std::vector<ObjectId> mTouched;
};

}  // namespace kr
