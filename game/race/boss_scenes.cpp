// Boss-level moments staged for looking at, each frozen at its telling moment:
//   xvfb-run -a kickrider --scene BossBurst --screenshot /tmp/burst.png --frames 400
// BossBurst     the helicopter mid-slide, its burst coming down on the road ahead
// BossRocketHit the user's rocket bursting on the helicopter
// BossWreck     the downed helicopter falling, burnt, its rotors stopped
// Each loads the race scene on the first boss level and races it at once; the rider rides
// straight down the middle and cannot die.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/camera_fx/camera_follow.h"
#include "game/data/level_data.h"
#include "game/race/quick_race.h"
#include "game/race/road/boss_helicopter.h"
#include "game/race/run_manager.h"
#include "game/race/staged_race.h"

namespace kr {
namespace {

enum class Moment { None, Burst, RocketHit, Wreck };

// The burst is looked at this long after it began: the first shells down, the rest on
// their way, the helicopter well into its slide.
constexpr float kBurstAge = 0.3f;
// The wreck is looked at this long after the last rocket.
constexpr float kWreckAge = 0.45f;
constexpr int kArmFrame = 60;

class BossStage final : public Component {
    KR_COMPONENT(BossStage)
public:
    BossStage() = default;
    BossStage(const BossStage& o) : Component(o), moment(o.moment) {}

    Moment moment = Moment::None;

    void Update() override {
        RunManager* rm = RunManager::get();
        Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
        auto* boss = rm ? dynamic_cast<BossHelicopter*>(rm->BossComponent()) : nullptr;
        if (!user || !boss || mFrozen) return;
        ++mFrame;
        // The quick race starts the race at once.
        if (mFrame == 2) user->blood = user->savedBlood = 1000000;
        if (mFrame == kArmFrame) Arm(*user, *boss);
        if (mFrame > kArmFrame && Telling(*boss)) Freeze(*rm);
    }

private:
    void Arm(Runner_Player& user, BossHelicopter& boss) {
        if (moment == Moment::Burst) return;
        // One rocket left to kill it, for the wreck.
        if (moment == Moment::Wreck) boss.Blood = 1000.0f;
        mBlood = boss.Blood;
        // As a rocket pick-up does.
        user.ChangeWeapon(true);
        user.ChangeHand(false);
        Log::Info("boss stage: rocket in hand at frame {}", mFrame);
    }

    bool Telling(BossHelicopter& boss) {
        switch (moment) {
            case Moment::Burst: return boss.bursts() > 0 && Time::time() - boss.lastBurstTime() >= kBurstAge;
            case Moment::RocketHit:
                // The blast a few frames on, when it has bloomed.
                if (boss.Blood < mBlood && mStruckAt < 0) mStruckAt = mFrame;
                return mStruckAt >= 0 && mFrame - mStruckAt >= 4;
            case Moment::Wreck:
                if (boss.Dead() && mDeadAt < 0) {
                    mDeadAt = Time::time();
                    // Keep the chase view on the fall rather than turning to the winner.
                    if (RunManager* rm = RunManager::get(); rm && rm->UserPlayer)
                        if (CameraFollow* cam = CameraFollow::get())
                            rm->UserPlayer->SwitchViewPoint2(cam->racingBossViewPoint, true);
                }
                return mDeadAt >= 0.0f && Time::time() - mDeadAt >= kWreckAge;
            case Moment::None: return false;
        }
        return false;
    }

    void Freeze(RunManager& rm) {
        rm.PauseRunning();  // the chase camera owns the time scale
        mFrozen = true;
        Log::Info("boss stage: frozen at frame {}", mFrame);
    }

    int mFrame = 0;
    float mBlood = 0.0f;
    int mStruckAt = -1;
    float mDeadAt = -1.0f;
    bool mFrozen = false;
};

KR_REGISTER_COMPONENT(BossStage);

int FirstBossLevel() {
    for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
        if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::BOSS) return i;
    return 0;
}

const bool kRegistered = [] {
    const auto begin = [] { QuickRace::Begin(FirstBossLevel(), false, false); };
    StagedRace::Register<BossStage>("BossBurst", Moment::Burst, begin);
    StagedRace::Register<BossStage>("BossRocketHit", Moment::RocketHit, begin);
    StagedRace::Register<BossStage>("BossWreck", Moment::Wreck, begin);
    return true;
}();

}  // namespace
}  // namespace kr
