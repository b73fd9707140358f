#pragma once
// AIManager: the brain of one AI rider. It holds one state object per RunnerAIStatus and
// runs the current one each frame, and it finds lanes: it probes rider-sized boxes around
// the rider for the user, the other AI riders and the road's barriers, searches for a free
// lateral position in half-unit steps and slides the rider there, or brakes when boxed in.
//
// Its static NextInt and Random are the random source of the whole AI (and of the weapon
// actions and racer cards): four fresh bytes of the platform's cryptographic source per
// call, so a test that installs a ScriptedRandomSource knows every draw.
//
//   ai->aiMgr = std::make_unique<AIManager>();
//   ai->aiMgr->Setup(ai);                         // status INVALID, escape step THINK
//   ai->aiMgr->SwitchAIStatus(RunnerAIStatus::INIT);
//   ai->aiMgr->Update();                          // once per frame
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "game/ai/runner_ai_status.h"

namespace kr {

class AIRace;
class Runner_AI;
class Runner_Player;
class RunnerAIBase;
class Transform;

class AIManager {
public:
    enum class FitType : int { MinMove = 0, NearestUser = 1, LeaveUser = 2, Random = 3, AUTO = 4 };
    enum class EscapeStep : int { THINK = 0, DOING = 1, SLOWING = 2 };

    // An obstacle found by a probe.
    struct Collider {
        Collider(float x_, float z_, float w_, float h_, float len_, float distance_, int type_)
            : x(x_), z(z_), w(w_), h(h_), len(len_), distance(distance_), type(type_) {}
        float x, z;      // centre
        float w, h;      // extent along x and along z
        float len;       // the probing rider's length for a racer, 20 for a barrier
        float distance;  // probe box front to obstacle back
        int type;        // 0 a racer, 1 a barrier
    };
    using ColliderPtr = std::optional<Collider>;

    // One candidate lateral position of a search.
    struct PosInfo {
        PosInfo(float len_, int index_) : index(index_), len(len_) {}
        int index;
        float len;             // lateral offset from the rider's lane
        float distance = 0.0f; // cached clearance; 0 means not probed yet
        ColliderPtr b;         // obstacle at this offset, if any
    };

    static constexpr int AICheckDistance = 20;
    static constexpr float ROAD_EDGE = 6.0f;
    static constexpr float SPEED_MAX = 35.0f;

    AIManager();
    ~AIManager();
    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // --- random source ----------------------------------------------------------------
    // Uniform in [min, max]; callers pass min <= max.
    static int NextInt(int min, int max);
    // In [0, 1] in steps of 0.0001, both ends included.
    static float Random();

    // --- state machine ----------------------------------------------------------------
    // race null: the live race of the scene.
    void Setup(Runner_AI* aiPlayer, AIRace* race = nullptr);
    void SetupAIStatus();
    RunnerAIStatus Status() const { return mStatus; }
    void setStatus(RunnerAIStatus s) { mStatus = s; }
    RunnerAIBase* CurrentStatus() const { return State(mStatus); }
    RunnerAIBase* State(RunnerAIStatus s) const;
    void SwitchAIStatus(RunnerAIStatus v);
    void Update();

    Runner_AI* AIPlayer() const { return mAIPlayer; }
    AIRace& Race() const { return *mRace; }

    // --- lane and position finding ----------------------------------------------------
    int FindCurrentChunk() const;
    ColliderPtr FindUserCollider(const Vec3& position) const;
    ColliderPtr FindAIsCollider(const Vec3& position) const;
    ColliderPtr FindBarrierCollider(int index, const Vec3& position) const;
    ColliderPtr FindColliderWith2Chunk(int index, const Vec3& position) const;
    float Distance(const Collider& b) const;

    bool FindFitPosMinMove(float& fitPosX, float& fitPosZ, float& speed) const;
    bool FindFitPosNearestUser(float& fitPosX, float& fitPosZ, float& speed) const;
    bool FindFitPosLeaveUser(float& fitPosX, float& fitPosZ, float& speed) const;
    bool FindFitPos(bool left, float& fitPosX, float& fitPosZ, float& speed) const;
    bool FindFitPos(float& fitPosX, float& fitPosZ, float& speed, FitType type) const;
    bool FindFitDirection() const;

    void InitEscapeBlocks(FitType type);
    void EscapeBlocks(float rate);
    bool Turn2Road(float posx, float posz, float speed, bool detectUser);
    bool SlowDown(float speed);

    // Corner-and-size rectangles; touching edges do not overlap.
    static bool IsCollisionWithRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2,
                                    float h2);
    // [a, a + wa] and [b, b + wb] do not overlap (touching counts as apart).
    static bool Apart(float a, float wa, float b, float wb);

    float mScanLen = 0.5f;
    EscapeStep mEscapeStep = EscapeStep::THINK;
    FitType mEscapeType = FitType::MinMove;
    float mEscapeNewPosX = 0.0f;
    float mEscapeNewPosZ = 0.0f;
    float mEscapeSpeed = 0.0f;
    float mSlowDownSpeed = 0.0f;
    // The last target handed to Turn2Road and whether it is still pending (debug drawing).
    float mNewPosX = 0.0f;
    float mNewPosZ = 0.0f;
    bool mNeedShow = false;

private:
    Vec3 RiderPosition() const;
    float RiderX() const;
    bool Free(int chunk, float offset) const;
    // Clearance over the candidates [from, to] of a list; false when one is already alongside.
    bool PathClearance(std::vector<PosInfo>& list, int chunk, int from, int to, float& clearance) const;
    void Probe(PosInfo& p, int chunk) const;
    void Stay(float& fitPosX, float& fitPosZ, float& speed) const;

    Runner_AI* mAIPlayer = nullptr;
    AIRace* mRace = nullptr;
    RunnerAIStatus mStatus = RunnerAIStatus::INVALID;
    std::array<std::unique_ptr<RunnerAIBase>, static_cast<size_t>(RunnerAIStatus::_MAX)> mRunnerAIBases;
};

}  // namespace kr
