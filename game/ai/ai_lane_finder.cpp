// The lane-finding half of AIManager: box probes around the rider, the four searches for a
// free lateral position, the escape routine that runs them, and the per-frame lateral move
// and braking steps.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/ai/ai_manager.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"

namespace kr {
namespace {

// The clearance assumed when nothing is in the way, and the barrier look-ahead.
constexpr float kCheck = float(AIManager::AICheckDistance);

// Whole scan steps that fit in the room, rounded down: room 7.5 with scan 2 gives 3. A negative
// room gives a negative count, which leaves the candidate loops without a pass.
int Steps(float room, float scan) { return int(std::floor(room / scan)); }

}  // namespace

// Each span is a start and a length; they are apart when one begins at or past the end of the
// other. Touching edges count as apart, so 0 to 2 and 2 to 3 do not collide.
bool AIManager::Apart(float a, float wa, float b, float wb) {
    return (a >= b && a >= b + wb) || (a <= b && b >= a + wa);
}

bool AIManager::IsCollisionWithRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return !(Apart(x1, w1, x2, w2) || Apart(y1, h1, y2, h2));
}

Vec3 AIManager::RiderPosition() const { return mAIPlayer->transform()->position(); }

// The lateral target, not the transform's x. The searches measure road room and new positions from
// it, while the probe boxes are placed from RiderPosition().
float AIManager::RiderX() const { return mAIPlayer->mTargetRoadPosX; }

int AIManager::FindCurrentChunk() const {
    const float z = RiderPosition().z;
    const int n = mRace->ChunkCount();
    for (int i = 0; i < n; ++i) {
        float start = 0.0f;
        if (!mRace->ChunkStartZ(i, start)) continue;
        // Both ends count, so on a border shared by two sections the first index wins. Inside no
        // section the result is -1, which callers have to expect.
        if (start <= z && z <= start + AIRace::CHUNK_SIZE) return i;
    }
    return -1;
}

// Gap along the road from the rider's front edge to the obstacle's near edge. For a rider at z 100
// with ColliderZ 2, an obstacle at 110 with h 4 gives 108 - 101 = 7; the same obstacle at 102
// gives -1, already alongside.
float AIManager::Distance(const Collider& b) const {
    return (b.z - b.h / 2.0f) - (RiderPosition().z + mAIPlayer->ColliderZ / 2.0f);
}

// The user is found only where the two boxes overlap at p; there is no look-ahead as there is for
// barriers. Without a user the result is empty.
AIManager::ColliderPtr AIManager::FindUserCollider(const Vec3& p) const {
    const Runner_Player* user = mRace->User();
    if (!user) return std::nullopt;
    const Runner_AI& me = *mAIPlayer;
    const Vec3 u = user->transform()->position();
    if (Apart(p.x - me.ColliderX / 2.0f, me.ColliderX, u.x - user->ColliderX / 2.0f, user->ColliderX) ||
        Apart(p.z - me.ColliderZ / 2.0f, me.ColliderZ, u.z - user->ColliderZ / 2.0f, user->ColliderZ))
        return std::nullopt;
    // The y positions may differ by up to half the summed heights: with both heights 2, a
    // difference of 2 still collides and 2.5 does not.
    if (std::fabs(u.y - p.y) > (me.ColliderY + user->ColliderY) / 2.0f) return std::nullopt;
    const float distance = (u.z - user->ColliderZ / 2.0f) - (p.z + me.ColliderZ / 2.0f);
    return Collider(u.x, u.z, user->ColliderX, user->ColliderZ, user->ColliderZ, distance, 0);
}

AIManager::ColliderPtr AIManager::FindAIsCollider(const Vec3& p) const {
    const auto* ais = mRace->AIPlayers();
    if (!ais) return std::nullopt;
    const Runner_AI& me = *mAIPlayer;
    const std::string& myName = me.gameObject()->name();
    for (const auto& h : *ais) {
        const Runner_Player* other = h.get();
        if (!other || other->state == Runner_Player::RunnerState::DEAD) continue;
        // Riders with the same object name are skipped as well, so racers need distinct names to
        // block one another.
        if (other == &me || other->gameObject()->name() == myName) continue;
        const Vec3 o = other->transform()->position();
        if (Apart(p.x - me.ColliderX / 2.0f, me.ColliderX, o.x - other->ColliderX / 2.0f, other->ColliderX) ||
            Apart(p.z - me.ColliderZ / 2.0f, me.ColliderZ, o.z - other->ColliderZ / 2.0f, other->ColliderZ))
            continue;
        // The first racer over the box decides, even when it is in the air above it.
        if (std::fabs(o.y - p.y) > (me.ColliderY + other->ColliderY) / 2.0f) return std::nullopt;
        const float distance = (o.z - other->ColliderZ / 2.0f) - (p.z + me.ColliderZ / 2.0f);
        return Collider(o.x, o.z, other->ColliderX, other->ColliderZ, me.ColliderZ, distance, 0);
    }
    return std::nullopt;
}

AIManager::ColliderPtr AIManager::FindBarrierCollider(int index, const Vec3& p) const {
    const int n = mRace->ChunkCount();
    if (index < 0 || n <= 0) return std::nullopt;
    if (index >= n) index -= n;  // the section after the last is the first
    if (index >= n) return std::nullopt;
    const Runner_AI& me = *mAIPlayer;
    const float boxX = p.x - me.ColliderX / 2.0f;
    const float boxZ = p.z - me.ColliderZ / 2.0f;
    // The box is stretched forwards by the look-ahead, so a barrier counts well before contact.
    // Its back edge stays at the rider's own, so a barrier still alongside counts too.
    const float boxLen = me.ColliderZ + kCheck;
    const int count = mRace->BarrierCount(index);
    for (int i = 0; i < count; ++i) {
        AIBarrier b;
        if (!mRace->Barrier(index, i, b)) continue;
        if (Apart(boxX, me.ColliderX, b.centre.x - b.size.x / 2.0f, b.size.x) ||
            Apart(boxZ, boxLen, b.centre.z - b.size.z / 2.0f, b.size.z))
            continue;
        // A barrier at another height is passed over and the scan goes on, unlike in
        // FindAIsCollider, where such a racer ends the search.
        if (std::fabs(b.centre.y - p.y) > (me.ColliderY + b.size.y) / 2.0f) continue;
        const float distance = (b.centre.z - b.size.z / 2.0f) - (p.z + me.ColliderZ / 2.0f);
        return Collider(b.centre.x, b.centre.z, b.size.x, b.size.z, kCheck, distance, 1);
    }
    return std::nullopt;
}

// Returns the first hit, racers before barriers. The following section is searched too, because
// the look-ahead can reach across the border.
AIManager::ColliderPtr AIManager::FindColliderWith2Chunk(int index, const Vec3& p) const {
    if (auto c = FindUserCollider(p)) return c;
    if (auto c = FindAIsCollider(p)) return c;
    // Without this return, index + 1 would turn -1 into section 0 and search its barriers.
    if (index < 0) return std::nullopt;  // outside every section: no barriers to look at
    if (auto c = FindBarrierCollider(index, p)) return c;
    return FindBarrierCollider(index + 1, p);
}

bool AIManager::Free(int chunk, float offset) const {
    return !FindColliderWith2Chunk(chunk, RiderPosition() + Vec3(offset, 0.0f, 0.0f)).has_value();
}

void AIManager::Probe(PosInfo& p, int chunk) const {
    // A positive distance is kept from an earlier probe, so candidates that share a path do not
    // repeat the collision tests. An empty place counts as kCheck clear.
    if (p.distance > 0.0f) return;
    p.b = FindColliderWith2Chunk(chunk, RiderPosition() + Vec3(p.len, 0.0f, 0.0f));
    p.distance = p.b ? Distance(*p.b) : kCheck;
}

// Probes both from and to and all between; they must be valid indices of list. One negative gap,
// an obstacle alongside, rules the path out. Otherwise clearance becomes the smallest positive
// gap, at most kCheck: gaps of 12, 7 and 20 give 7 when kCheck is larger.
bool AIManager::PathClearance(std::vector<PosInfo>& list, int chunk, int from, int to, float& clearance) const {
    clearance = kCheck;
    for (int i = from; i <= to; ++i) {
        PosInfo& p = list[size_t(i)];
        Probe(p, chunk);
        if (p.distance < 0.0f) return false;
        if (p.distance > 0.0f && p.distance < clearance) clearance = p.distance;
    }
    return true;
}

void AIManager::Stay(float& fitPosX, float& fitPosZ, float& speed) const {
    fitPosX = RiderX();
    fitPosZ = RiderPosition().z;
    speed = 0.0f;
}

// Tries offsets outwards on both sides, so the first free and reachable one is also the smallest
// move. The random draw only settles which side goes first at equal distance.
bool AIManager::FindFitPosMinMove(float& fitPosX, float& fitPosZ, float& speed) const {
    const float X = RiderX();
    const float roomLeft = X + ROAD_EDGE, roomRight = ROAD_EDGE - X;
    const bool firstLeft = NextInt(0, 1) == 0;
    const int stepsLeft = Steps(roomLeft, mScanLen), stepsRight = Steps(roomRight, mScanLen);
    const int steps = Steps(std::max(roomLeft, roomRight), mScanLen);
    std::vector<PosInfo> list;
    // With room for one step left and three right, left first, the steps listed are 0, 0, -1, 1,
    // 2, 3. Step zero appears once for each side.
    for (int i = 0; i <= steps; ++i) {
        const float off = mScanLen * float(i);
        if (firstLeft) {
            if (stepsLeft >= i) list.emplace_back(-off, i);
            if (stepsRight >= i) list.emplace_back(off, i);
        } else {
            if (stepsRight >= i) list.emplace_back(off, i);
            if (stepsLeft >= i) list.emplace_back(-off, i);
        }
    }
    const int c = FindCurrentChunk();
    const ColliderPtr here = FindColliderWith2Chunk(c, RiderPosition());
    const float z = RiderPosition().z;
    for (int i = 0; i < int(list.size()); ++i) {
        const float off = list[size_t(i)].len;
        if (!Free(c, off)) continue;
        // The path: every earlier candidate on the same side, outwards to this one.
        float clearance = kCheck;
        bool reachable = true;
        for (int j = 0; j <= i && reachable; ++j) {
            PosInfo& p = list[size_t(j)];
            // Only places on the candidate's own side lie on its path: for +2 steps, +1 and +2 are
            // probed and -1 is skipped. The rider's own place is left out, since it may be the
            // blocked one being escaped.
            if (p.len == 0.0f || (p.len < 0.0f) != (off < 0.0f)) continue;
            float one = 0.0f;
            reachable = PathClearance(list, c, j, j, one);
            if (reachable && one < clearance) clearance = one;
        }
        if (!reachable) continue;
        fitPosX = X + off;
        // An obstacle at the rider's present place sets the target z to that obstacle's centre.
        // Otherwise a clearance above 10 is halved: 24 gives z + 12, while 8 gives z + 8.
        fitPosZ = here ? here->z : (clearance > 10.0f ? z + clearance / 2.0f : z + clearance);
        // Spreads the offset over the time SPEED_MAX needs to cover the clearance: offset 2 with
        // clearance 20 gives a tenth of SPEED_MAX. The sign carries the side. The division holds
        // because clearance only ever takes positive gaps.
        speed = off / (clearance / SPEED_MAX);
        return true;
    }
    Stay(fitPosX, fitPosZ, speed);
    return false;
}

bool AIManager::FindFitPosNearestUser(float& fitPosX, float& fitPosZ, float& speed) const {
    const Runner_Player* user = mRace->User();
    const float X = RiderX();
    std::vector<PosInfo> list;
    if (user) {
        const float Xu = user->mTargetRoadPosX;
        const float dir = Xu > X ? 1.0f : -1.0f;
        const int n = Steps(std::fabs(X - Xu), mScanLen);
        // Listed from the user's side back to the rider, so the first match ends closest to the
        // user. A gap of 3.7 steps lists 3, 2, 1; a gap below one step lists nothing and the
        // search fails, as it does without a user.
        for (int k = n; k >= 1; --k) list.emplace_back(dir * mScanLen * float(k), k);
    }
    const int c = FindCurrentChunk();
    const float z = RiderPosition().z;
    const int last = int(list.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const float off = list[size_t(i)].len;
        if (!Free(c, off)) continue;
        float clearance = kCheck;
        // As the list runs inwards, entries i to last are the candidate and the places between it
        // and the rider.
        if (!PathClearance(list, c, i, last, clearance)) continue;
        const float s = off / (clearance / SPEED_MAX);
        // Too fast a slide is turned down; the next candidate lies nearer the rider and needs a
        // smaller offset.
        if (std::fabs(s) < 80.0f) {
            fitPosX = X + off;
            fitPosZ = z + clearance;
            speed = s;
            return true;
        }
    }
    Stay(fitPosX, fitPosZ, speed);
    return false;
}

bool AIManager::FindFitPosLeaveUser(float& fitPosX, float& fitPosZ, float& speed) const {
    const Runner_Player* user = mRace->User();
    const float X = RiderX();
    const float Xu = user ? user->mTargetRoadPosX : X;
    // Points away from the user. With equal positions, or without a user, it goes right.
    const float dir = Xu > X ? -1.0f : 1.0f;
    const float room = dir < 0.0f ? X + ROAD_EDGE : ROAD_EDGE - X;
    std::vector<PosInfo> list;
    // Starting at three steps makes any move found at least three scan lengths wide. With less
    // room the list is empty and the caller falls back to FindFitPosMinMove.
    for (int k = 3; k <= Steps(room, mScanLen); ++k) list.emplace_back(dir * mScanLen * float(k), k);
    const int c = FindCurrentChunk();
    const float z = RiderPosition().z;
    for (int i = 0; i < int(list.size()); ++i) {
        const float off = list[size_t(i)].len;
        if (!Free(c, off)) continue;
        float clearance = kCheck;
        if (i > 0 && !PathClearance(list, c, 0, i - 1, clearance)) continue;
        fitPosX = X + off;
        fitPosZ = z + clearance;
        speed = off / (clearance / SPEED_MAX);
        return true;
    }
    Stay(fitPosX, fitPosZ, speed);
    return false;
}

bool AIManager::FindFitPos(bool left, float& fitPosX, float& fitPosZ, float& speed) const {
    const float X = RiderX();
    const float dir = left ? -1.0f : 1.0f;
    const float room = left ? X + ROAD_EDGE : ROAD_EDGE - X;
    // Only 60 percent of the room on this side is used: room 9 with scan 1 gives 5.4, so steps 0
    // to 4 are tested.
    const int count = Steps(room * 0.6f, mScanLen);
    const int c = FindCurrentChunk();
    std::vector<PosInfo> list;
    // Here len is an unsigned distance; dir adds the side later. Step 0 is included, so keeping
    // the lane is a possible answer.
    for (int s = 0; s < count; ++s)
        if (Free(c, dir * mScanLen * float(s))) list.emplace_back(mScanLen * float(s), s);
    if (list.empty()) {
        Stay(fitPosX, fitPosZ, speed);
        return false;
    }
    const int n = int(list.size());
    // Varies which candidate is tried first; in list order the smallest free offset would come up
    // every time.
    for (int k = 0; k < 10; ++k) {
        const int a = NextInt(0, n - 1);
        const int b = NextInt(0, n - 1);
        std::swap(list[size_t(a)], list[size_t(b)]);
    }
    const Vec3 pos = RiderPosition();
    for (int p = 0; p < n; ++p) {
        const int s = list[size_t(p)].index;
        // The steps probed run from the list position up to the candidate: the first candidate
        // checks the rider's own lane, later ones only what lies beyond their place in the list.
        float clearance = kCheck;
        bool rejected = false;
        for (int q = p; q < s && !rejected; ++q) {
            const ColliderPtr b = FindColliderWith2Chunk(c, pos + Vec3(dir * mScanLen * float(q), 0.0f, 0.0f));
            if (!b) continue;
            const float d = Distance(*b);
            if (d < 0.0f) rejected = true;
            else if (d > 0.0f && d < clearance) clearance = d;
        }
        if (rejected) continue;
        const float off = dir * mScanLen * float(s);
        const float sp = off / (clearance / SPEED_MAX);
        // A tighter limit than the 80 in FindFitPosNearestUser; a faster slide moves on to the
        // next candidate.
        if (std::fabs(sp) > 40.0f) continue;
        fitPosX = X + off;
        fitPosZ = pos.z + clearance;
        speed = sp;
        return true;
    }
    Stay(fitPosX, fitPosZ, speed);
    return false;
}

// True means left, as FindFitPos takes it. From four units off centre it points back across the
// middle: X 5 gives left, X -6 gives right. Nearer the centre a random draw decides.
bool AIManager::FindFitDirection() const {
    const float X = RiderX();
    if (std::fabs(X) < 4.0f) return NextInt(0, 100) < 50;
    return X >= 0.0f;
}

// Picks the search for the type and fills in the target. On false the outputs still hold a
// stay-in-lane target, but EscapeBlocks reads the result as its cue to brake.
bool AIManager::FindFitPos(float& fitPosX, float& fitPosZ, float& speed, FitType type) const {
    const float X = RiderX();
    const float z = RiderPosition().z;
    auto stay = [&](bool result) {
        fitPosX = X;
        fitPosZ = z + 10.0f;
        speed = 0.0f;
        return result;
    };
    const int c = FindCurrentChunk();
    const ColliderPtr here = FindColliderWith2Chunk(c, RiderPosition());
    if (!here && type == FitType::MinMove) return stay(true);
    // Drawn for every type that gets this far, though only Random uses it; moving it changes the
    // order of the random draws.
    const float r = Random();
    if (type == FitType::Random && !here && r < 0.8f && std::fabs(X) < 4.0f) return stay(true);
    switch (type) {
        case FitType::MinMove: return FindFitPosMinMove(fitPosX, fitPosZ, speed);
        case FitType::NearestUser:
            // A failed first search has already written its Stay values, and the fallback
            // overwrites them.
            return FindFitPosNearestUser(fitPosX, fitPosZ, speed) || FindFitPosMinMove(fitPosX, fitPosZ, speed);
        case FitType::LeaveUser:
            return FindFitPosLeaveUser(fitPosX, fitPosZ, speed) || FindFitPosMinMove(fitPosX, fitPosZ, speed);
        case FitType::Random:
        case FitType::AUTO: break;
    }
    const bool left = FindFitDirection();
    if (FindFitPos(left, fitPosX, fitPosZ, speed) || FindFitPos(!left, fitPosX, fitPosZ, speed)) return true;
    return stay(false);
}

void AIManager::InitEscapeBlocks(FitType type) {
    mEscapeStep = EscapeStep::THINK;
    if (type == FitType::AUTO) {
        const float r = Random();
        // AUTO is resolved here and not stored. MinMove is not chosen twice running: a draw of 0.2
        // gives MinMove after Random, but Random after MinMove.
        mEscapeType = (r < 0.3f && mEscapeType != FitType::MinMove) ? FitType::MinMove : FitType::Random;
    } else {
        mEscapeType = type;
    }
}

// Advances the escape by one step per call. THINK either finds a target and goes to DOING, which
// repeats Turn2Road with the same target until it reports true, or goes to SLOWING, which brakes
// until SlowDown reports true. Both lead back to THINK, so the surroundings are searched again.
// InitEscapeBlocks sets the type that the search uses.
void AIManager::EscapeBlocks(float rate) {
    switch (mEscapeStep) {
        case EscapeStep::SLOWING:
            if (SlowDown(mSlowDownSpeed)) mEscapeStep = EscapeStep::THINK;
            return;
        case EscapeStep::DOING:
            if (Turn2Road(mEscapeNewPosX, mEscapeNewPosZ, mEscapeSpeed, true)) mEscapeStep = EscapeStep::THINK;
            return;
        case EscapeStep::THINK: break;
    }
    const int c = FindCurrentChunk();
    const int live = mRace->LiveAICount();
    // The step stays THINK, so the next call tries again.
    if (c < 0) return;
    // The fewer AI riders live, the likelier an escape is tried: rate 0.5 becomes 0.7 with three
    // left and 0.8 with one.
    const float p = live < 2 ? rate + 0.3f : (live < 4 ? rate + 0.2f : rate);
    const float r = Random();
    if (r < p && FindFitPos(mEscapeNewPosX, mEscapeNewPosZ, mEscapeSpeed, mEscapeType)) {
        mEscapeStep = EscapeStep::DOING;
        // The first slide step is taken in this same call; a target already met goes straight back
        // to THINK.
        if (Turn2Road(mEscapeNewPosX, mEscapeNewPosZ, mEscapeSpeed, true)) mEscapeStep = EscapeStep::THINK;
    } else {
        mEscapeStep = EscapeStep::SLOWING;
        // The goal is fixed once, from the speed at this moment: 40 gives 30, which SlowDown's 5
        // per second reaches in about two seconds if nothing else changes the speed.
        mSlowDownSpeed = mAIPlayer->speed * 0.75f;
    }
}

// Returns true once the move is over, which needs both the lateral target reached and posz passed.
// A zero speed leaves x alone and only waits for posz. Call it each frame with the same target
// until then.
bool AIManager::Turn2Road(float posx, float posz, float speed, bool detectUser) {
    Runner_AI& me = *mAIPlayer;
    const Vec3 pos = RiderPosition();
    const float dt = mRace->DeltaTime();
    const float sdt = mRace->SmoothDeltaTime();
    auto pending = [&]() {
        mNeedShow = true;
        mNewPosX = posx;
        mNewPosZ = posz;
        return false;
    };
    if (speed != 0.0f) {
        // A rider no longer racing ends the move at once, so the caller does not wait for a posz
        // it may not reach.
        if (me.state != Runner_Player::RunnerState::RACING) return true;
        bool reached = false;
        if (std::fabs(posx - me.mTargetRoadPosX) > 0.1f) {
            const float x0 = me.mTargetRoadPosX;
            me.mTargetRoadPosX += dt * speed;
            if (detectUser && FindUserCollider(Vec3(me.mTargetRoadPosX, pos.y, pos.z))) {
                me.mTargetRoadPosX = x0;  // never slide into the user's box
                reached = true;
                // Only the local copy is zeroed: it lets mTouchSpeed ease towards rest and skips
                // the overshoot test below. While the move is pending, the next call brings the
                // full speed again and retries the slide.
                speed = 0.0f;
            }
            me.mTouchSpeed = Lerp(me.mTouchSpeed, speed * 300.0f, sdt * 10.0f);
            // A step past the target is pulled back to it: sliding right to 3, a step that lands
            // on 3.2 is set to 3.
            if ((speed < 0.0f && posx > me.mTargetRoadPosX) || (speed > 0.0f && posx < me.mTargetRoadPosX)) {
                me.mTargetRoadPosX = posx;
                reached = true;
            }
        } else {
            me.mTouchSpeed = Lerp(me.mTouchSpeed, 0.0f, sdt * 10.0f);
            me.mTargetRoadPosX = posx;
            reached = true;
        }
        // Reaching x early is not enough; the move stays pending until the rider has passed posz.
        if (!reached || pos.z < posz) return pending();
    } else if (pos.z < posz) {
        me.mTouchSpeed = 0.0f;
        return pending();
    }
    mNeedShow = false;
    return true;
}

bool AIManager::SlowDown(float speed) {
    Runner_AI& me = *mAIPlayer;
    // A boost ends the braking at once. The test comes before the subtraction, so the speed can
    // finish slightly below the goal.
    if (me.mIsBoost || speed >= me.speed) return true;
    me.speed -= 5.0f * mRace->DeltaTime();
    me.mTouchSpeed = Lerp(me.mTouchSpeed, 0.0f, mRace->SmoothDeltaTime() * 10.0f);
    return false;
}

}  // namespace kr
