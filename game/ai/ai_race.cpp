// The live race: the race controller, the road builder and the engine clock of the scene.
#include "game/ai/ai_race.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ai/runner_ai.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"

namespace kr {

// Racers that have not started or are down in some other way still count, because DEAD is the one
// state left out. Emptied handles are skipped, and a missing array gives 0.
int AIRace::LiveAICount() const {
    int n = 0;
    if (const auto* ais = AIPlayers())
        for (const auto& ai : *ais)
            if (ai && ai->state != Runner_Player::RunnerState::DEAD) ++n;
    return n;
}

int AIRace::AttackAICount() const {
    int n = 0;
    if (const auto* ais = AIPlayers())
        for (const auto& h : *ais) {
            // Of may yield null, so the result is tested before use. RACING is checked as well as
            // ATTACK, so a rider whose brain still says ATTACK after it has left the race does not
            // count.
            const Runner_AI* ai = Runner_AI::Of(h.get());
            if (ai && ai->state == Runner_Player::RunnerState::RACING && ai->AIStatus() == RunnerAIStatus::ATTACK)
                ++n;
        }
    return n;
}

namespace {

class LiveRace final : public AIRace {
public:
    Runner_Player* User() const override {
        RunManager* m = RunManager::get();
        return m ? m->UserPlayer.get() : nullptr;
    }
    std::vector<Handle<Runner_Player>>* AIPlayers() const override {
        RunManager* m = RunManager::get();
        return m ? &m->AIPlayers : nullptr;
    }
    int ChunkCount() const override {
        Runner_SceneManager* road = Runner_SceneManager::get();
        return road ? int(road->chunkList.size()) : 0;
    }
    // On false, z keeps the caller's value, so the result must be tested before z is used.
    bool ChunkStartZ(int index, float& z) const override {
        const Runner_Chunk* c = Chunk(index);
        if (!c) return false;
        z = c->transform()->position().z;
        return true;
    }
    int BarrierCount(int chunk) const override {
        const Runner_Chunk* c = Chunk(chunk);
        return c ? c->barrierCount() : 0;
    }
    // BarrierCount includes records that this refuses, so a loop over the count has to skip a
    // false result and carry on. The range test comes before the cast to size_t, where a negative
    // i would turn into a huge index.
    bool Barrier(int chunk, int i, AIBarrier& out) const override {
        const Runner_Chunk* c = Chunk(chunk);
        if (!c || i < 0 || i >= c->barrierCount()) return false;
        const BarrierInfo* b = c->barrierList[size_t(i)].get();
        if (!b || !b->obj) return false;
        if (b->RiddenThrough()) return false;
        out.centre = b->obj->position();
        out.size = b->size;
        return true;
    }
    float DeltaTime() const override { return Time::deltaTime(); }
    float SmoothDeltaTime() const override { return Time::smoothDeltaTime(); }

private:
    // Null has three causes: no road, an index outside the list, or a list entry whose object is
    // gone.
    static const Runner_Chunk* Chunk(int index) {
        Runner_SceneManager* road = Runner_SceneManager::get();
        if (!road || index < 0 || index >= int(road->chunkList.size())) return nullptr;
        return road->chunkList[size_t(index)].get();
    }
};

}  // namespace

// Built on the first call and kept until exit. It can outlive scenes because it stores nothing and
// looks the controller and road up again on each call.
AIRace& AIRace::Live() {
    static LiveRace live;
    return live;
}

}  // namespace kr
