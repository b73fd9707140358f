/*
 * Takes a vehicle through three stages: parked until the user is near, driving, then sent home or
 * hidden once it has been passed. Start records its home relative to the parent, and Update and
 * Restart turn that back into a world place through homePosition, so the home follows a parent
 * that has moved. Steady driving goes through Place, jumps go through Teleport.
 */
#include "game/race/road/road_traffic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/road_user.h"
#include "game/race/road/runner_scene_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_Car);
KR_REGISTER_COMPONENT(Runner_BOSS);

namespace {
// The list is built at its first use, so it exists whatever order static objects are set up in.
std::vector<RoadTraffic*>& LiveList() {
    static std::vector<RoadTraffic*> live;
    return live;
}
}  // namespace

const std::vector<RoadTraffic*>& RoadTraffic::Live() { return LiveList(); }

void RoadTraffic::OnEnable() { LiveList().push_back(this); }

void RoadTraffic::OnDisable() {
    auto& live = LiveList();
    // The rest keep their order. Code that walks Live() must not enable or disable traffic
    // meanwhile, since that changes this same vector.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void RoadTraffic::Start() {
    mBody = GetComponent<Rigidbody>();
    mSpeedFactor = Random::Range(SPEED_FACTOR_MIN, SPEED_FACTOR_MAX);
    mHomeLocal = transform()->localPosition();
    mHomeRotation = transform()->localRotation();
}

Vec3 RoadTraffic::homePosition() const {
    const Transform* parent = transform()->parent();
    return parent ? parent->TransformPoint(mHomeLocal) : mHomeLocal;
}

void RoadTraffic::Restart() {
    if (!started()) return;  // not parked anywhere yet; Start will take its place
    gameObject()->SetActive(true);
    if (Rigidbody* rb = mBody.get()) {
        rb->setIsKinematic(true);
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
    if (BarrierInfo* info = GetComponent<BarrierInfo>()) info->Dead = false;
    transform()->setLocalRotation(mHomeRotation);
    Teleport(homePosition());
    mDriving = false;
}

bool RoadTraffic::Wrecked() const {
    const BarrierInfo* info = GetComponent<BarrierInfo>();
    if (!info) info = GetComponentInChildren<BarrierInfo>();
    return info && info->Dead;
}

Vec3 RoadTraffic::Position() const {
    if (const Rigidbody* rb = mBody.get()) return rb->position();
    return transform()->position();
}

void RoadTraffic::Place(const Vec3& p) {
    if (Rigidbody* rb = mBody.get()) rb->MovePosition(p);
    else transform()->setPosition(p);
}

void RoadTraffic::Teleport(const Vec3& p) {
    // A moved body sweeps its colliders from the old place to the new one, and the way
    // back passes straight through the racers; colliders taken out and put back start
    // afresh where they are.
    transform()->setPosition(p);
    Physics::RejoinColliders(*gameObject());
}

void RoadTraffic::Update() {
    if (!Runner_SceneManager::get() || Wrecked()) return;
    const Transform* user = RoadUser::Get();
    const float userZ = user ? user->position().z : 0.0f;
    const Vec3 pos = Position();
    if (!mDriving) {
        // With the user at z 100, a truck at 260 is 160 away and waits; at 250 it starts. Without
        // a user it stays parked.
        if (!user || pos.z - userZ > activateDistance) return;
        mDriving = true;
    }
    if (user && pos.z < userZ - recycleDistance) {
        const Vec3 home = homePosition();
        // With the user at z 240, a home at 300 is 60 ahead and is used again; one at 280 is 40
        // ahead and the truck hides. mDriving stays true, so a returned truck sets off on its next
        // Update.
        if (home.z - userZ >= respawnAhead) {
            ++mRecycles;
            Teleport(home);
        } else {
            gameObject()->SetActive(false);
        }
        return;
    }
    // A factor of 3 and a frame of 0.02 s give 20 * 0.02 * 3 = 1.2 units.
    Place(pos + Runner_SceneManager::moveVector * (BASE_SPEED * Time::deltaTime() * mSpeedFactor));
}

void RoadTraffic::VisitFields(FieldVisitor& f) {
    f.Field("activateDistance", activateDistance);
    f.Field("recycleDistance", recycleDistance);
    f.Field("respawnAhead", respawnAhead);
}

}  // namespace kr
