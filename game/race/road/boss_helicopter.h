#pragma once
// BossHelicopter: the boss of a boss level. It flies MOVE_DISTANCE ahead of the user, facing
// the rider, and slides from one side of the road to the other: a one-second slide with a
// roll of its body, a one-second hover, again and again. From two seconds after the race
// starts, every slide opens with a burst: BURST_SHOTS projectiles, BURST_INTERVAL apart,
// from fire position FIRE_POSITION at the road ahead of the user, walking back from
// SHOT_REACH ahead to the user along the lane the user held when the burst began. Each
// user's rocket that reaches it costs it the rocket launcher's power; at no blood left it
// falls as a burnt wreck, its rotors stop, and the user has won.
//
// Prefab (assets/resources/Boss/Helicopter.json): the body is the first child;
//   {"type": "BossHelicopter", "projectile": "Boss/BossShell",
//    "firePositions": [{"ref": "Body/FirePos0"}, ...], "bladeList": [{"ref": "Body/MainRotor"}, ...],
//    "rotorSound": {"ref": "Rotor"}, "sfxSound": {"ref": "Sfx"}, "wreckFire": {"ref": "Body/WreckFire"}}
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/race/road/boss_base.h"
#include "game/race/road/helicopter_blade.h"

namespace kr {

class GameObject;
class Rigidbody;
class Transform;

class BossHelicopter final : public BossBase {
    KR_COMPONENT(BossHelicopter)
public:
    static constexpr float ROTATION_ANGLE_MAX = 30.0f;
    static constexpr float MOVE_MAX = 4.0f;
    static constexpr float MOVE_DISTANCE = 30.0f;
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float HOVER_TIME = 1.0f;
    static constexpr float FIRE_DELAY = 2.0f;
    static constexpr int BURST_SHOTS = 11;
    static constexpr float BURST_INTERVAL = 0.04f;
    static constexpr int FIRE_POSITION = 4;
    static constexpr float SHOT_REACH = 20.0f;
    static constexpr float SHOT_STEP = 2.0f;
    static constexpr float SHOT_SPEED = 100.0f;
    // The wreck's tumble as it falls, in radians per second.
    static constexpr float WRECK_SPIN = 2.5f;

    BossHelicopter() = default;
    BossHelicopter(const BossHelicopter& o);

    // The projectile template, by resource path; without one the boss never fires.
    std::string projectilePath;
    Handle<GameObject> projectile;
    std::vector<Handle<Transform>> firePositions;
    std::vector<Handle<HelicopterBlade>> bladeList;
    // The rotor's loop, and the source of its one-shot sounds.
    Handle<AudioSource> rotorSound, sfxSound;
    std::string burstClip, hitClip, crashClip;
    // Fire and smoke shown on the wreck.
    Handle<GameObject> wreckFire;

    bool isChangeRoad = false;
    float currentTime = 0.0f;
    int moveDirection = 1;
    Handle<Transform> body;
    bool enableFire = false;
    Vec3 lookPosition{0, 0, 0};

    void ChangeRoad();
    void StartFire() { enableFire = true; }
    // Blood gone: the helicopter falls, burnt, with its rotors stopped.
    void SetDead();

    // BossBase
    void Explosion() override;
    void OnMissle() override;
    void StartRunning(bool enable) override;

    // Shots fired by the running burst, and bursts begun.
    int burstShots() const { return mBurstShots; }
    int bursts() const { return mBursts; }
    // Game time the last burst began.
    float lastBurstTime() const { return mLastBurstTime; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Where shot i of a burst aims: back along the held lane from SHOT_REACH ahead of the
    // user's z now.
    static Vec3 ShotTarget(const Vec3& lookPosition, float userZ, int i);
    // Side offset and body roll at time t into a slide to direction dir.
    static float SlideX(float t, int dir);
    static float SlideRoll(float t, int dir);

private:
    void StartBurst();
    Routine Burst();
    void FireShot(int i);
    void Slide(float dt);
    void Play(const std::string& clip) const;

    Handle<Rigidbody> mBody;
    RoutineId mBurst = -1;
    int mBurstShots = 0;
    int mBursts = 0;
    float mLastBurstTime = 0.0f;
};

}  // namespace kr
