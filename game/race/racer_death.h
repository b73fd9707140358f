#pragma once
// RacerDeath: what a death does to a racer and how the user's racer comes back. The rider
// falls off and the bike tumbles away as a dynamic body until it lies on the road; a revive
// puts both back 10 units before the death point, on the centre line, with full blood.
namespace kr {

class Runner_Player;

struct RacerDeath {
    static void OnDead(Runner_Player& racer);
    // The tumbling bike of a dead racer comes to rest on the road surface.
    static void LieOnTheRoad(Runner_Player& racer);
    static void Revive(Runner_Player& user);
};

}  // namespace kr
