// Race moments staged for looking at the fighting, each frozen at its telling moment so the
// picture does not depend on the frame rate:
//   xvfb-run -a kickrider --scene FightKick --screenshot /tmp/kick.png --frames 400
// FightPack      the field packed round the user just after the start
// FightUserHit   an AI rider beside the user lands its swing
// FightKick      the user's kick throws a rider sideways
// FightRagdoll   a kicked-down rider flies off its bike
// Each loads the race scene on level 6 with the boot in the user's hands; no autopilot.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ai/runner_ai.h"
#include "game/data/store_object.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/race/staged_race.h"

namespace kr {
namespace {

enum class Moment { None, Pack, UserHit, Kick, Ragdoll };

class FightStage final : public Component {
    KR_COMPONENT(FightStage)
public:
    FightStage() = default;
    FightStage(const FightStage& o) : Component(o), moment(o.moment) {}

    Moment moment = Moment::None;

    void Update() override {
        RunManager* rm = RunManager::get();
        Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
        if (!user || rm->AIPlayers.empty()) return;
        ++mFrame;
        if (mFrame == 2) rm->StartRunning();
        if (mFrame == 70) Arrange(*rm, *user);
        if (mFrame > 70 && mFreezeIn < 0 && Telling(*user)) mFreezeIn = moment == Moment::Ragdoll ? 4 : 6;
        if (mFreezeIn > 0 && --mFreezeIn == 0) {
            rm->PauseRunning();  // the chase camera owns the time scale
            Log::Info("fight stage: frozen at frame {}", mFrame);
        }
    }

private:
    Runner_AI* AI(RunManager& rm, size_t i) const { return Runner_AI::Of(rm.AIPlayers[i].get()); }

    static void Put(Runner_AI* ai, const Vec3& at, float speed) {
        ai->transform()->setPosition(at);
        ai->mTargetRoadPosX = at.x;
        ai->speed = speed;
    }

    // The rider keeps the place and speed it is given: its brain is not started.
    static void Still(Runner_AI* ai) {
        ai->aiMgr = std::make_unique<AIManager>();
        ai->aiMgr->Setup(ai);
    }

    void Arrange(RunManager& rm, Runner_Player& user) {
        const Vec3 u = user.transform()->position();
        Log::Info("fight stage: riders placed at frame {}, user at z {:.1f}", mFrame, u.z);
        const size_t n = rm.AIPlayers.size();
        switch (moment) {
            case Moment::Pack: {
                const Vec3 ring[] = {{-2.6f, 0, 3}, {2.6f, 0, 2}, {-4.6f, 0, 7}, {0.2f, 0, 8},
                                     {4.4f, 0, 10}, {-1.4f, 0, 14}, {2.8f, 0, 17}, {-4.2f, 0, 19}};
                for (size_t i = 0; i < n && i < std::size(ring); ++i) {
                    Put(AI(rm, i), {ring[i].x, 0, u.z + ring[i].z}, user.speed);
                    Still(AI(rm, i));
                }
                mFreezeIn = 30;
                break;
            }
            case Moment::UserHit: {
                // The longest reach of the field, standing off where the user's boot falls short.
                Runner_AI* hitter = AI(rm, 0);
                for (size_t i = 1; i < n; ++i)
                    if (AI(rm, i)->weapon && hitter->weapon && AI(rm, i)->weapon->distance > hitter->weapon->distance)
                        hitter = AI(rm, i);
                const float reach = hitter->weapon ? hitter->weapon->distance : 1.5f;
                const float dx = reach > 2.0f ? reach - 0.4f : 1.2f;
                Put(hitter, {u.x + dx, 0, u.z}, user.speed);
                hitter->aiMgr->SwitchAIStatus(RunnerAIStatus::ATTACK);
                user.mPowerType = 0;  // no invincible start for this picture
                user.blood = user.savedBlood = 100000;
                mBlood = user.blood;
                Clear(rm, hitter);
                break;
            }
            case Moment::Kick:
            case Moment::Ragdoll:
                mTarget = AI(rm, 0);
                Put(AI(rm, 0), {u.x + 1.2f, 0, u.z}, user.speed);
                Still(AI(rm, 0));
                AI(rm, 0)->blood = moment == Moment::Ragdoll ? 1 : 100000;
                mBlood = AI(rm, 0)->blood;
                Clear(rm, AI(rm, 0));
                break;
            case Moment::None: break;
        }
    }

    // Every rider but the one in the picture drops far behind, out of it.
    void Clear(RunManager& rm, Runner_AI* keep) {
        for (size_t i = 0; i < rm.AIPlayers.size(); ++i) {
            Runner_AI* ai = AI(rm, i);
            if (ai == keep) continue;
            Put(ai, {ai->transform()->position().x, 0, ai->transform()->position().z - 300.0f}, 0.0f);
            Still(ai);
        }
    }

    bool Telling(Runner_Player& user) const {
        switch (moment) {
            case Moment::UserHit: return user.blood < mBlood;
            case Moment::Kick: return mTarget && mTarget->blood < mBlood;
            case Moment::Ragdoll: return mTarget && mTarget->state == Runner_Player::RunnerState::DEAD;
            default: return false;
        }
    }

    // The dispatcher re-sorts the race's array: the rider in the picture is held by handle.
    Handle<Runner_AI> mTarget;
    int mFrame = 0;
    int mFreezeIn = -1;
    int mBlood = 0;
};

KR_REGISTER_COMPONENT(FightStage);

const bool kRegistered = [] {
    // Level 6, the boot in hand, no autopilot: the stage starts the race itself.
    const auto begin = [] { QuickRace::Begin(6, false, false, 0); };
    StagedRace::Register<FightStage>("FightPack", Moment::Pack, begin);
    StagedRace::Register<FightStage>("FightUserHit", Moment::UserHit, begin);
    StagedRace::Register<FightStage>("FightKick", Moment::Kick, begin);
    StagedRace::Register<FightStage>("FightRagdoll", Moment::Ragdoll, begin);
    return true;
}();

}  // namespace
}  // namespace kr
