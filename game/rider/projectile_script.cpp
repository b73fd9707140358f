/*
 * Flies a launched projectile from its set-up to its explosion and passes the damage on to what it
 * struck. Setup stores the target, turns the object towards it, and lets Launch build the effects
 * and clear the clocks; from then on FixedUpdate steers, tests the path ahead and moves. Racer,
 * boss and box hits go through interfaces looked up on the struck root object, so no concrete
 * racer class is needed here. Explode fills impactP, and Spent reads it to keep one projectile
 * from exploding twice. The time of the last boss-level racer hit is static, so all projectiles
 * share it.
 */
#include "game/rider/projectile_script.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/static_state.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/fx/particle_system.h"
#include "game/core/event_id.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/projectile_targets.h"
#include "game/core/race_query.h"
#include "game/core/runner_const.h"
#include "game/data/store_object.h"

namespace kr {

KR_REGISTER_COMPONENT(ProjectileScript);

// Far enough in the past that the first hit passes the gap test even at time zero: 0 - (-1000) is
// well over 2 seconds.
float ProjectileScript::triggerTime = -1000.0f;

namespace {

// Real time starts again with the engine: a hit of the last run must not shield this one.
const bool kResets = StaticState::ResetOnShutdown([] { ProjectileScript::triggerTime = -1000.0f; });

constexpr float kSelfDestructBoss = 2.5f;
constexpr float kSelfDestructNormal = 1.5f;
// Each fizzle time is 0.2 seconds below the self-destruct time of the same kind, so a shot that
// meets nothing shows its impact effect before the timed Destroy would remove it silently.
constexpr float kFizzleBoss = 2.3f;
constexpr float kFizzleNormal = 1.3f;
constexpr float kImpactLife = 1.5f;
constexpr float kBossHitGap = 2.0f;  // seconds of real time between two racer hits on a boss level

// Layers and receivers are read from the top of the hierarchy, since a cast usually finds some
// limb or part below it.
GameObject* RootOf(GameObject* go) {
    Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// The interfaces asked for are not components themselves, hence the dynamic_cast over the
// component list. Only this object is searched, not its children; the first match wins, null if
// there is none.
template <class I>
I* FindOn(GameObject* go) {
    for (const auto& c : go->components())
        if (I* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

GameObject* LoadTemplate(const std::string& path) { return path.empty() ? nullptr : Resources::Load(path); }

// With no live race this is false, so the projectile follows the normal level's rules.
bool OnBossLevel() {
    const RaceQuery* race = RaceQuery::Live();
    return race && race->RaceIsBossLevel();
}

}  // namespace

// The quoted names are the keys used in the template files, and for the effect paths they differ
// from the members they fill. Renaming one breaks the existing templates.
void ProjectileScript::VisitFields(FieldVisitor& f) {
    f.Field("impactParticle", impactPath);
    f.Field("projectileParticle", projectilePath);
    f.Field("muzzleParticle", muzzlePath);
    f.Field("trailParticles", trailPaths);
    f.Field("colliderRadius", colliderRadius);
    f.Field("collideOffset", collideOffset);
    f.Field("speed", speed);
    f.Field("muzzleTime", muzzleTime);
    f.Field("radius", radius);
    f.Field("RotationSpeed", RotationSpeed);
}

void ProjectileScript::Awake() { LoadTemplates(); }

// Fills only what is still empty, so calling it from both Awake and Launch is harmless and a
// template assigned beforehand is kept. A trail path that fails to load is left out.
void ProjectileScript::LoadTemplates() {
    if (!impactParticle) impactParticle = LoadTemplate(impactPath);
    if (!projectileParticle) projectileParticle = LoadTemplate(projectilePath);
    if (!muzzleParticle) muzzleParticle = LoadTemplate(muzzlePath);
    if (trailParticles.empty())
        for (const std::string& p : trailPaths)
            if (GameObject* t = LoadTemplate(p)) trailParticles.push_back(t);
}

void ProjectileScript::Setup(Transform* target, Transform* gunMuzzle, int power, float s, bool isRock, bool lookat,
                             bool user, bool isSpiral) {
    aimTargetTransform = target;
    aimTargetVector3 = Vec3(0);
    mHasPointTarget = false;
    // Turn before Launch: the body effect is created with this object's rotation.
    if (target) transform()->LookAt(target->position(), kVec3Up);
    Launch(gunMuzzle, power, s, isRock, lookat, user, isSpiral);
    SpawnMuzzle(target ? target->position() : transform()->position() + transform()->forward());
    if (mBody) Object::Destroy(gameObject(), kSelfDestructBoss);
}

void ProjectileScript::Setup(const Vec3& target, Transform* gunMuzzle, int power, float s, bool isRock, bool lookat,
                             bool user) {
    aimTargetTransform = nullptr;
    aimTargetVector3 = target;
    // Tells FaceTarget that the stored vector is a real point, as no value of the vector itself
    // could mark it unset.
    mHasPointTarget = true;
    transform()->LookAt(target, kVec3Up);
    Launch(gunMuzzle, power, s, isRock, lookat, user, false);
    SpawnMuzzle(target);
    Object::Destroy(gameObject(), OnBossLevel() ? kSelfDestructBoss : kSelfDestructNormal);
}

void ProjectileScript::Launch(Transform* gunMuzzle, int power, float s, bool isRock, bool lookat, bool user,
                              bool isSpiral) {
    LoadTemplates();
    lookAt = lookat;
    User = user;
    Power = power;
    speed = s;
    gun = gunMuzzle;
    spiral = isSpiral;
    rock = isRock;
    flyTime = 0;
    TimePassed = 0;
    // Move sets every position itself, so gravity must not add to the path.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->setUseGravity(false);
    if (projectileParticle) {
        GameObject* body = Instantiate(projectileParticle.get(), transform()->position(), transform()->rotation());
        body->transform()->SetParent(transform(), true);
        body->transform()->setLocalPosition(Vec3(0));
        mBody = body;
        for (const Handle<GameObject>& t : trailParticles) {
            if (!t) continue;
            GameObject* trail = Instantiate(t.get(), body->transform(), false);
            mTrails.push_back(trail);
        }
    }
    // As a trigger the projectile pushes nothing it passes through; its hits come from the sphere
    // cast in TestHit.
    if (Collider* c = GetComponent<Collider>()) c->setIsTrigger(true);
    startPosition = transform()->position();
}

void ProjectileScript::SpawnMuzzle(const Vec3& towards) {
    if (!muzzleParticle) return;
    GameObject* flash = Instantiate(muzzleParticle.get(), transform()->position(), transform()->rotation());
    // Parented to the gun, the flash follows the muzzle while the racer drives on. Without a gun
    // it stays where the shot began.
    if (Transform* g = gun.get()) {
        flash->transform()->SetParent(g, true);
        flash->transform()->setLocalPosition(Vec3(0));
    }
    flash->transform()->LookAt(towards, kVec3Up);
    Object::Destroy(flash, muzzleTime);
}

void ProjectileScript::FaceTarget() {
    if (Transform* t = aimTargetTransform.get()) {
        transform()->LookAt(t->position(), kVec3Up);
    } else {
        transform()->LookAt(mHasPointTarget ? aimTargetVector3 : Vec3(0), kVec3Up);
    }
}

void ProjectileScript::FixedUpdate() {
    const float dt = Time::deltaTime();
    const bool boss = OnBossLevel();
    // A rocket on a normal level is the shot at the treasure box: it keeps its heading.
    const bool boxRocket = rock && !boss;
    if (lookAt && !boxRocket) FaceTarget();
    flyTime += dt;
    float r = colliderRadius;
    // The collider's world radius replaces the configured one when there is a sphere, so the cast
    // matches its scaled size.
    if (SphereCollider* sphere = GetComponent<SphereCollider>()) r = sphere->worldRadius();

    if (boxRocket) {
        // This rocket casts nothing: the box counts as hit once the flight time has passed,
        // wherever the rocket is. Spent keeps HitBox from running again on a later step.
        if (flyTime > kBoxRocketTime && !Spent()) {
            Explode(transform()->position(), Quat(1, 0, 0, 0), 1.0f);
            HitBox();
        }
    } else if (!Spent() && !TestHit(r, dt)) {
        if (flyTime > (boss ? kFizzleBoss : kFizzleNormal)) Explode(transform()->position(), Quat(1, 0, 0, 0), 1.0f);
    }
    Move(dt);
}

// Sets root even when the answer is false. The road is recognised by the struck object's own
// layer, the other targets by their root's layer, so a road piece may sit under any parent.
bool ProjectileScript::Impacts(const RaycastHit& hit, GameObject*& root) const {
    Rigidbody* body = hit.rigidbody();
    GameObject* struck = body ? body->gameObject() : hit.collider->gameObject();
    root = RootOf(struck);
    const int rootLayer = root->layer();
    const bool road = struck->layer() == RunnerConst::LAYER_ROAD;
    if (User)
        return rootLayer == RunnerConst::LAYER_AI || road || rootLayer == RunnerConst::LAYER_BOSS ||
               rootLayer == RunnerConst::LAYER_TREASUREBOX;
    return rootLayer == RunnerConst::LAYER_PLAYER || road;
}

bool ProjectileScript::TestHit(float r, float dt) {
    RaycastHit hit;
    // Missiles never strike each other, and a cast must not find the projectile itself.
    const LayerMask mask = kDefaultRaycastLayers & ~LayerBit(RunnerConst::LAYER_MISSILE);
    const Vec3 fwd = transform()->forward();
    // The cast covers just the distance of this step, for example 2 units at speed 100 with a 0.02
    // second step, so it has to run before Move.
    if (!Physics::SphereCast(transform()->position(), r, fwd, hit, speed * dt, mask)) return false;
    GameObject* root = nullptr;
    if (!hit.collider || !Impacts(hit, root)) return false;
    const bool boss = OnBossLevel();
    // Lifts the effect off the surface: with the default offset, a hit on flat ground at height 0
    // explodes at height 0.15.
    const Vec3 at = hit.point + hit.normal * collideOffset;
    transform()->setPosition(at);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->MovePosition(at);
    // Turns the effect's up axis along the surface normal.
    Explode(at, FromToRotation(kVec3Up, hit.normal), boss ? 5.0f : 1.0f);
    switch (root->layer()) {
        case RunnerConst::LAYER_AI:
        case RunnerConst::LAYER_PLAYER: HitRacer(root); break;
        case RunnerConst::LAYER_BOSS: HitBoss(root); break;
        case RunnerConst::LAYER_TREASUREBOX: HitBox(); break;
        default: break;  // the road: the bullet just stops
    }
    return true;
}

void ProjectileScript::Explode(const Vec3& at, const Quat& rotation, float impactScale) {
    GameObject* impact = nullptr;
    if (impactParticle) {
        impact = Instantiate(impactParticle.get(), at, rotation);
        impact->transform()->setLocalScale(Vec3(impactScale));
    } else {
        // Even without an effect the projectile is spent from here on.
        impact = GameObject::Create(gameObject()->name() + "_Impact");
        impact->transform()->setPosition(at);
    }
    impactP = impact;
    for (const Handle<GameObject>& t : mTrails)
        if (GameObject* trail = t.get()) {
            trail->transform()->SetParent(nullptr, true);
            Object::Destroy(trail);
        }
    mTrails.clear();
    if (GameObject* body = mBody.get()) Object::Destroy(body);
    Object::Destroy(impact, kImpactLife);
    // The code below and the callers still use this object, so they rely on Destroy taking effect
    // later and not at once.
    Object::Destroy(gameObject());
    const std::vector<ParticleSystem*> systems = GetComponentsInChildren<ParticleSystem>(true);
    for (size_t i = 1; i < systems.size(); ++i) {
        GameObject* go = systems[i]->gameObject();
        if (go->name().find(kTrailMarker) == std::string::npos) continue;
        go->transform()->SetParent(nullptr, true);
        Object::Destroy(go);
    }
}

void ProjectileScript::Move(float dt) {
    Transform* t = transform();
    Vec3 next;
    if (!spiral) {
        next = t->position() + t->forward() * speed * dt;
    } else {
        TimePassed += dt;
        if (rock && !OnBossLevel()) {
            speed = 100.0f;
            radius = 0.35f;
        } else {
            // Eases towards the goal speed by a share of dt: from 20 towards 60 with dt 0.02 gives
            // 20.8. The goal rises to 100 after half a second.
            speed = Lerp(speed, TimePassed < 0.5f ? 60.0f : 100.0f, dt);
        }
        const float angle = TimePassed * RotationSpeed;
        // The offset is in world x and y and is added anew each step, so radius is the length of
        // the sideways step, not the width of the spiral. At the default rotation speed of one
        // turn a second, 0.25 seconds in it is (0, 0.35, 0).
        next = t->position() + t->forward() * speed * dt + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
    }
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->MovePosition(next);
    else t->setPosition(next);
}

void ProjectileScript::HitRacer(GameObject* root) {
    ProjectileRacer* struck = FindOn<ProjectileRacer>(root);
    if (!struck) return;
    if (OnBossLevel()) {
        const float now = Time::realtimeSinceStartup();
        // Drops the damage as well as the reaction. After a hit at 10.0, one at 11.5 is ignored
        // and one at 12.0 counts.
        if (now - triggerTime < kBossHitGap) return;
        triggerTime = now;
    }
    struck->ProjectileRacerAddBlood(-Power);
    if (User) {
        const RaceQuery* race = RaceQuery::Live();
        ProjectileRacer* user = race ? race->RaceUser() : nullptr;
        const StoreObject* weapon = user ? user->ProjectileRacerWeapon() : nullptr;
        // Comes after the blood call, so invincibility skips only the hit reaction here.
        if (!weapon || struck->ProjectileRacerInvincible()) return;
        const float struckX = struck->ProjectileRacerComponent()->transform()->position().x;
        // Left means a smaller world x than the user's, whichever way the racers face.
        const bool left = struckX < user->ProjectileRacerComponent()->transform()->position().x;
        struck->ProjectileRacerBeHit(left, weapon->hit);
    } else {
        struck->ProjectileRacerBeHit(false, "BeHit2");
    }
}

void ProjectileScript::HitBoss(GameObject* root) {
    if (MissileReceiver* boss = FindOn<MissileReceiver>(root)) boss->OnMissle();
}

void ProjectileScript::HitBox() {
    const RaceQuery* race = RaceQuery::Live();
    if (!race) return;
    ProjectileRacer* user = race->RaceUser();
    if (user) user->ProjectileRacerBoxReached();
    GameObject* box = race->RaceTreasureBox();
    TreasureBoxReceiver* receiver = box ? FindOn<TreasureBoxReceiver>(box) : nullptr;
    // The user has been told the box was reached by now; the strike, the fire and the event need a
    // box that was aimed at.
    if (!receiver || !receiver->TBoxAimed()) return;
    if (user) user->ProjectileRacerBoxStruck();
    receiver->StartFire();
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_BOX_SHOOTED, true);
}

}  // namespace kr
