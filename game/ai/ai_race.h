#pragma once
// AIRace: the race as an AI rider sees it: the user's racer, the race controller's array of
// AI racers, the road sections with their obstacles, and the frame times. The live race
// reads the race controller, the road builder and the engine clock; tests hand in their own
// so that every case is built without a scene.
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {

class Runner_Player;

// One obstacle of a road section: its box, centred on its object's position.
struct AIBarrier {
    Vec3 centre{0, 0, 0};
    Vec3 size{0, 0, 0};
};

class AIRace {
public:
    virtual ~AIRace() = default;

    virtual Runner_Player* User() const = 0;
    // The race controller's own array (not a copy); null when there is none.
    virtual std::vector<Handle<Runner_Player>>* AIPlayers() const = 0;

    // Road sections in road order; each is CHUNK_SIZE long from its start z.
    virtual int ChunkCount() const = 0;
    // False for a section whose object is gone.
    virtual bool ChunkStartZ(int index, float& z) const = 0;
    virtual int BarrierCount(int chunk) const = 0;
    // False for a record whose object is gone, and for a barrier already knocked away.
    virtual bool Barrier(int chunk, int i, AIBarrier& out) const = 0;

    virtual float DeltaTime() const = 0;
    virtual float SmoothDeltaTime() const = 0;

    // AI racers that exist and are not dead.
    int LiveAICount() const;
    // AI racers racing in the ATTACK state.
    int AttackAICount() const;

    static constexpr float CHUNK_SIZE = 200.0f;

    // The race of the running scene.
    static AIRace& Live();
};

}  // namespace kr
