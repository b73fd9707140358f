#pragma once
// ProjectileScript: a launched bullet, rocket or boss missile. It flies at its target (a
// moving transform, or a fixed point for the boss's missiles), sphere-casts its path every
// physics step and explodes on what it may strike: a user's shot on AI racers, the boss,
// the treasure box and the road; a boss missile on the user and the road. Everything else
// is flown through.
//
// Template (assets/resources/Weapon/Projectile/*.json): the effect parts are resource paths,
// loaded once when the template wakes:
//   {"type": "ProjectileScript", "impactParticle": "Effects/Projectile/BulletImpact",
//    "projectileParticle": "Effects/Projectile/BulletBody",
//    "muzzleParticle": "Effects/Projectile/GunMuzzle", "trailParticles": [], "colliderRadius": 0.3}
//
//   GameObject* p = Instantiate(tmpl, muzzle->position(), Quat(1, 0, 0, 0));
//   p->GetComponent<ProjectileScript>()->Setup(aim, muzzle, power, speed, false, true, true, false);
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {

class GameObject;
class Rigidbody;
class Transform;
struct RaycastHit;

class ProjectileScript final : public Component {
    KR_COMPONENT(ProjectileScript)
public:
    // Particle systems whose object name holds this are trails: on an explosion they are
    // detached and removed with the flying body.
    static constexpr const char* kTrailMarker = "Trail";
    // How long after launch a rocket on a normal level hits the treasure box.
    static constexpr float kBoxRocketTime = 1.3f;

    ProjectileScript() = default;

    // Effect templates (resolved from the paths below).
    Handle<GameObject> impactParticle, projectileParticle, muzzleParticle;
    std::vector<Handle<GameObject>> trailParticles;
    std::string impactPath, projectilePath, muzzlePath;
    std::vector<std::string> trailPaths;

    float colliderRadius = 1.0f;
    float collideOffset = 0.15f;
    float speed = 0.0f;
    Handle<Transform> aimTargetTransform;
    Vec3 aimTargetVector3{0, 0, 0};
    Handle<Transform> gun;
    float muzzleTime = 0.5f;
    bool lookAt = false;
    bool User = false;
    int Power = 0;
    float radius = 0.35f;
    Handle<GameObject> impactP;  // set once spent
    float TimePassed = 0.0f;
    float RotationSpeed = 6.28318530718f;
    bool spiral = false;
    float flyTime = 0.0f;
    bool rock = false;
    Vec3 startPosition{0, 0, 0};
    // Real time of the last racer hit accepted on a boss level, shared by every projectile.
    static float triggerTime;

    void Setup(Transform* target, Transform* gunMuzzle, int power, float speed, bool rock, bool lookat, bool user,
               bool spiral);
    void Setup(const Vec3& target, Transform* gunMuzzle, int power, float speed, bool rock, bool lookat, bool user);

    bool Spent() const { return bool(impactP); }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    void LoadTemplates();
    void Launch(Transform* gunMuzzle, int power, float speed, bool rock, bool lookat, bool user, bool spiral);
    void SpawnMuzzle(const Vec3& towards);
    void FaceTarget();
    bool TestHit(float r, float dt);
    bool Impacts(const RaycastHit& hit, GameObject*& root) const;
    void Explode(const Vec3& at, const Quat& rotation, float impactScale);
    void Move(float dt);
    void HitRacer(GameObject* root);
    void HitBoss(GameObject* root);
    void HitBox();

    Handle<GameObject> mBody;  // the flying body effect
    std::vector<Handle<GameObject>> mTrails;
    bool mHasPointTarget = false;
};

}  // namespace kr
