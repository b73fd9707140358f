// The chase camera's hard moments staged for looking at, each frozen at its telling moment so
// the picture does not depend on the frame rate:
//   xvfb-run -a kickrider --scene CameraStartBlend --screenshot /tmp/start.png --frames 300
// CameraStartBlend   half-way through the swing from the start view to the riding view
// CameraDeathTruck   the user crashed into an oncoming truck, a second and a half on
// CameraDeathBlows   the user knocked off the bike by a rider's blows, a second and a half on
// CameraDeathBoss    the user downed by the helicopter's burst on the boss level
// CameraFinish       the user a second past the finish line
// CameraBridgeDeath  a truck crash at the edge of the bridge: the bike flies into the truss
// CameraStreetDeath  a truck crash at the edge of a city street: the bike flies at the houses
// Each loads the race scene and starts the race itself; no autopilot.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/camera_fx/camera_follow.h"
#include "game/data/level_data.h"
#include "game/data/store_object.h"
#include "game/race/quick_race.h"
#include "game/race/racer_combat.h"
#include "game/race/road/barrier_info.h"
#include "game/race/run_manager.h"
#include "game/race/staged_race.h"

namespace kr {
namespace {

enum class Moment { None, StartBlend, DeathTruck, DeathBlows, DeathBoss, Finish, BridgeDeath, StreetDeath };

constexpr int kArrangeFrame = 70;
constexpr int kBlowFrames = 20;
// Game seconds from the telling event to the picture.
constexpr float kStartBlendAge = 0.5f;
constexpr float kDeathAge = 1.5f;
constexpr float kFinishAge = 1.0f;

class CameraStage final : public Component {
    KR_COMPONENT(CameraStage)
public:
    CameraStage() = default;
    CameraStage(const CameraStage& o) : Component(o), moment(o.moment) {}

    Moment moment = Moment::None;

    void Update() override {
        RunManager* rm = RunManager::get();
        Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
        if (!user || mFrozen) return;
        ++mFrame;
        if (mFrame == 2) {
            user->mPowerType = 0;  // no invincible start: these moments end in a death
            if (user->state == Runner_Player::RunnerState::IDLE) rm->StartRunning();
        }
        if (mFrame == kArrangeFrame) Arrange(*rm, *user);
        // The rider beside swings on its own; the last blow lands here if its swing has not.
        if (mFrame == kArrangeFrame + kBlowFrames && moment == Moment::DeathBlows && mHitter &&
            user->state != Runner_Player::RunnerState::DEAD) {
            RacerCombat::LandBlow(*mHitter, *user, false);
            user->AddBlood(-user->blood);
        }
        if (mFrame >= 2 && Telling(*user)) Freeze(*rm);
    }

private:
    void Arrange(RunManager& rm, Runner_Player& user) {
        const Vec3 u = user.transform()->position();
        switch (moment) {
            case Moment::DeathTruck: Truck(rm, user, u.x); break;
            case Moment::BridgeDeath:
            case Moment::StreetDeath: {
                // Towards the right edge: the bike is thrown to the right, off the road.
                Steer(user, 4.5f);
                Truck(rm, user, 4.5f);
                break;
            }
            case Moment::DeathBlows: Blows(rm, user); break;
            case Moment::DeathBoss: user.blood = 1; break;
            case Moment::Finish:
                if (GameObject* gate = rm.finishGate.get()) {
                    const Vec3 g = gate->transform()->position();
                    gate->transform()->setPosition({g.x, g.y, u.z + 30.0f});
                }
                ClearRiders(rm, nullptr);
                break;
            default: break;
        }
        Log::Info("camera stage: arranged at frame {}, user at ({:.1f}, {:.1f})", mFrame, u.x, u.z);
    }

    static void Steer(Runner_Player& user, float x) {
        Vec3 p = user.transform()->position();
        user.transform()->setPosition({x, p.y, p.z});
        user.mTargetRoadPosX = x;
    }

    // An oncoming truck in the user's lane, far enough ahead to come into service, with
    // the obstacle record the road builder gives every truck.
    void Truck(RunManager& rm, Runner_Player& user, float x) {
        ClearRiders(rm, nullptr);
        if (GameObject* truck = InstantiateResource("Road/Truck")) {
            const Vec3 u = user.transform()->position();
            truck->transform()->setPosition({x, 0.0f, u.z + 70.0f});
            truck->AddComponent<BarrierInfo>()->Init({2.6f, 3.6f, 8.0f});
        }
    }

    // The rider with the longest reach rides beside the user, in its reach, and swings at it.
    void Blows(RunManager& rm, Runner_Player& user) {
        Runner_Player* hitter = nullptr;
        for (const auto& h : rm.AIPlayers) {
            Runner_Player* ai = h.get();
            if (!ai) continue;
            if (!hitter || (ai->weapon && hitter->weapon && ai->weapon->distance > hitter->weapon->distance)) hitter = ai;
        }
        if (!hitter) return;
        const float reach = hitter->weapon ? hitter->weapon->distance : 1.5f;
        const Vec3 u = user.transform()->position();
        const float dx = reach > 2.0f ? reach - 0.4f : 1.2f;
        hitter->transform()->setPosition({u.x + dx, 0.0f, u.z});
        hitter->mTargetRoadPosX = u.x + dx;
        hitter->speed = user.speed;
        mHitter = hitter;
        user.blood = 1;
        ClearRiders(rm, hitter);
    }

    // Every rider but `keep` drops far behind, out of the picture.
    static void ClearRiders(RunManager& rm, const Runner_Player* keep) {
        for (const auto& h : rm.AIPlayers) {
            Runner_Player* ai = h.get();
            if (!ai || ai == keep) continue;
            const Vec3 p = ai->transform()->position();
            ai->transform()->setPosition({p.x, 0.0f, p.z - 300.0f});
            // Not through the truck just placed on the way.
            Physics::RejoinColliders(*ai->gameObject());
            ai->mTargetRoadPosX = p.x;
            ai->speed = 0.0f;
        }
    }

    bool Telling(Runner_Player& user) {
        const float now = Time::time();
        switch (moment) {
            case Moment::StartBlend: {
                const CameraFollow* cam = CameraFollow::get();
                return cam && &cam->targetViewPoint() == &cam->racingCommonViewPoint &&
                       cam->currentChangeTime >= kStartBlendAge;
            }
            case Moment::Finish:
                if (user.state == Runner_Player::RunnerState::STOP && mAt < 0.0f) mAt = now;
                return mAt >= 0.0f && now - mAt >= kFinishAge;
            case Moment::None: return false;
            default:
                if (mFrame <= kArrangeFrame) return false;
                if (user.state == Runner_Player::RunnerState::DEAD && mAt < 0.0f) mAt = now;
                return mAt >= 0.0f && now - mAt >= kDeathAge;
        }
    }

    void Freeze(RunManager& rm) {
        rm.PauseRunning();  // the chase camera owns the time scale
        mFrozen = true;
        const Vec3 bike = rm.UserPlayer->transform()->position();
        Vec3 rider = bike;
        rm.UserPlayer->FxFallenRider(rider);
        Log::Info("camera stage: frozen at frame {}, bike at ({:.1f}, {:.1f}, {:.1f}), rider at ({:.1f}, {:.1f}, {:.1f})",
                  mFrame, bike.x, bike.y, bike.z, rider.x, rider.y, rider.z);
    }

    Handle<Runner_Player> mHitter;
    int mFrame = 0;
    float mAt = -1.0f;
    bool mFrozen = false;
};

KR_REGISTER_COMPONENT(CameraStage);

int FirstLevelOf(LevelData::LEVELTYPE type) {
    for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
        if (RunManager::ProgressionLevel(i).type == type) return i;
    return 0;
}

// The level each moment is looked at on: the first level starts on the bridge; the fourth
// runs through the city centre only.
int LevelOf(Moment m) {
    switch (m) {
        case Moment::DeathBoss: return FirstLevelOf(LevelData::LEVELTYPE::BOSS);
        case Moment::BridgeDeath: return 0;
        case Moment::StreetDeath: return 3;
        default: return 6;
    }
}

const bool kRegistered = [] {
    const struct {
        const char* scene;
        Moment moment;
    } scenes[] = {
        {"CameraStartBlend", Moment::StartBlend}, {"CameraDeathTruck", Moment::DeathTruck},
        {"CameraDeathBlows", Moment::DeathBlows}, {"CameraDeathBoss", Moment::DeathBoss},
        {"CameraFinish", Moment::Finish},         {"CameraBridgeDeath", Moment::BridgeDeath},
        {"CameraStreetDeath", Moment::StreetDeath},
    };
    for (const auto& s : scenes)
        StagedRace::Register<CameraStage>(s.scene, s.moment, [m = s.moment] { QuickRace::Begin(LevelOf(m), false, false, 0); });
    return true;
}();

}  // namespace
}  // namespace kr
