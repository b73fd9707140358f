/*
 * Runs one race from setup to result. Awake settles the level first, since its kind decides who
 * takes part, then places the finish gate and prepares the racers. StartRunning sets off the user
 * and, by kind, the AI riders or the boss; UpdateStandings keeps Runners in race order;
 * FinishRunning stops the opponents, stores the result and announces it. The level and the
 * sensitivity are static, so they outlast the scene's object.
 */
#include "game/race/run_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/static_state.h"
#include "engine/core/time.h"
#include "game/camera_fx/bgm_sound.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/camera_shake.h"
#include "game/camera_fx/effects_resource.h"
#include "game/camera_fx/sound_resource.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/game_settings.h"
#include "game/data/general_management.h"
#include "game/data/ride_data.h"
#include "game/data/store_object.h"
#include "game/race/road/boss_base.h"

namespace kr {

KR_REGISTER_COMPONENT(RunManager);

// Not owned: the level it points at must stay in place for as long as this is set. While it is
// null the four level kind tests below are all false.
const LevelData* RunManager::level = nullptr;
float RunManager::sensitivityValue = 1.0f;

namespace {
SceneSingleton<RunManager> gInstance;

// The level stays across scene loads (the screens choose it before reloading), not across
// engine runs.
const bool kResets = StaticState::ResetOnShutdown([] {
    RunManager::level = nullptr;
    RunManager::sensitivityValue = 1.0f;
});
}  // namespace

// Only the links set in the scene are copied; the copy's own Awake and race fill in mission,
// standings and result.
RunManager::RunManager(const RunManager& o)
    : Component(o), UserPlayer(o.UserPlayer), AIPlayers(o.AIPlayers), Boss(o.Boss), TBox(o.TBox),
      soundRes(o.soundRes), effectRes(o.effectRes) {}

RunManager::~RunManager() = default;

RunManager* RunManager::get() { return gInstance.get(); }

bool RunManager::IsNormalLevel() { return level && level->type == LevelData::LEVELTYPE::NORMAL; }
bool RunManager::IsDiamondLevel() { return level && level->type == LevelData::LEVELTYPE::DIAMOND; }
bool RunManager::IsBossLevel() { return level && level->type == LevelData::LEVELTYPE::BOSS; }
bool RunManager::IsChallengeLevel() { return level && level->type == LevelData::LEVELTYPE::CHALLENGE; }

void RunManager::UpdateSensitivityValue() { sensitivityValue = GameSettings::SensitivityValue(); }

const LevelData& RunManager::ProgressionLevel(int index) {
    const auto& levels = LevelData::datas();
    if (index < 0) index = 0;
    if (index < LevelData::PROGRESSION_COUNT) return levels[size_t(index)];
    // Past the progression the last digit picks one of entries 10 to 19, so an index ending in 7
    // gives entry 17 and the levels repeat in tens.
    return levels[size_t(10 + index % 10)];
}

void RunManager::VisitFields(FieldVisitor& f) {
    f.Field("UserPlayer", UserPlayer);
    f.Field("AIPlayers", AIPlayers);
    f.Field("Boss", Boss);
    f.Field("TBox", TBox);
    f.Field("soundRes", soundRes);
    f.Field("effectRes", effectRes);
}

void RunManager::Awake() {
    gInstance.Register(this);
    RaceQuery::SetLive(this, this);
    // The shared utility makes its sprite atlas when first asked for; asked here, that happens
    // while the scene loads and not at the first blow of the race (a tenth of a second).
    GeneralManagement::Instance();
    // Only the first touch steers; the input module reports every finger, and the racer
    // reads index 0 alone.
    UpdateSensitivityValue();
    // Must come before the kind tests, the gate and the setup calls below, which all read level.
    if (!level) level = &LevelData::CurrentLevel();
    if (IsDiamondLevel()) {
        missionType = Runner_Player::FieldType::DIAMOND;
        missionCount = RunnerConst::BONUS_LEVEL_DIAMOND_COUNT;
    } else {
        missionType = Runner_Player::FieldType::NON;
        missionCount = 8;
    }
    if (GameObject* gateTemplate = Resources::Load("Finish/finish")) {
        GameObject* gate = Instantiate(gateTemplate, Vec3(0.0f, 0.0f, level->length), kQuatIdentity);
        gate->setLayer(RunnerConst::LAYER_FINISH);
        finishGate = gate;
    }
    SetupStandings();
    SetupPlayers();
    if (BgmSound* bgm = BgmSound::GetInstance()) bgm->PlayBackgroundMusic(false);
}

void RunManager::SetupStandings() {
    Runners.clear();
    if (!IsNormalLevel()) return;
    for (const auto& ai : AIPlayers) Runners.push_back(ai);
    Runners.push_back(UserPlayer);
}

void RunManager::SetupPlayers() {
    if (Runner_Player* user = UserPlayer.get()) user->Setup("Player", nullptr);
    if (IsBossLevel() || IsDiamondLevel()) {
        for (const auto& ai : AIPlayers)
            if (ai) ai->gameObject()->SetActive(false);
        if (IsBossLevel() && Boss) Boss->SetActive(true);
        return;
    }
    // These are copies, so a name can be struck off once it is given out. When a pool has run dry,
    // its remaining racers are called "Rider".
    std::vector<std::string> female = RideData::femaleNames();
    std::vector<std::string> male = RideData::maleNames();
    for (size_t i = 0; i < AIPlayers.size(); ++i) {
        Runner_Player* racer = AIPlayers[i].get();
        if (!racer) continue;
        const LevelData::AIInfo* ai = RandomAI(int(i));
        if (!ai) continue;
        const StoreObject* riderItem = ai->Rider();
        std::vector<std::string>& pool = (riderItem && riderItem->attr1 == RideData::FEMALE) ? female : male;
        std::string name = "Rider";
        if (!pool.empty()) {
            const int k = Random::Range(0, int(pool.size()));
            name = pool[size_t(k)];
            pool.erase(pool.begin() + k);
        }
        racer->Setup(name, ai);
    }
}

const LevelData::AIInfo* RunManager::RandomAI(int index) const {
    if (!level) return nullptr;
    const LevelData::AIInfo* ai = nullptr;
    // Up to ten draws look for a rider that no lower-numbered racer has, so racers must be set up
    // in index order. If all ten clash the last draw is used, so a short list gives duplicates and
    // not an endless loop.
    for (int draw = 0; draw < 10; ++draw) {
        ai = level->RandomAI(index);
        bool taken = false;
        for (int j = 0; j < index && j < int(AIPlayers.size()); ++j)
            if (const Runner_Player* other = AIPlayers[size_t(j)].get(); other && other->aiInfo == ai) taken = true;
        if (!taken) break;
    }
    return ai;
}

void RunManager::StartRunning() {
    if (CameraFollow* cam = CameraFollow::get()) cam->timeScale = 1.0f;
    if (Runner_Player* user = UserPlayer.get()) {
        // The state is read before the user's StartRunning can change it. A call made from a state
        // other than IDLE leaves the music alone.
        if (user->state == Runner_Player::RunnerState::IDLE)
            if (BgmSound* bgm = BgmSound::GetInstance()) bgm->PlayBackgroundMusic(true);
        user->StartRunning();
    }
    if (IsBossLevel()) {
        if (BossBase* boss = BossComponent()) boss->StartRunning(true);
        return;
    }
    if (!IsNormalLevel()) return;
    for (const auto& ai : AIPlayers)
        if (ai) ai->StartRunning();
}

void RunManager::PauseRunning() {
    // Just the follow camera's timeScale changes; no racer's state is touched, so ContinueRunning
    // only has to set it back to 1.
    if (CameraFollow* cam = CameraFollow::get()) cam->timeScale = 0.0f;
}

void RunManager::ContinueRunning() {
    if (CameraFollow* cam = CameraFollow::get()) cam->timeScale = 1.0f;
}

void RunManager::FinishRunning(bool success) {
    for (const auto& ai : AIPlayers)
        if (ai) ai->StopRunning();
    LevelResult::Tally tally;
    if (const Runner_Player* user = UserPlayer.get()) {
        tally.standing = user->Standing;
        tally.kills = user->kills;
        tally.diamonds = user->daimonds;
        tally.boxes = user->boxs;
    }
    // Stored before the event, which carries a bare pointer to it: listeners may use that until
    // another FinishRunning replaces the result or this object goes.
    result = std::make_unique<LevelResult>(level ? level->type : LevelData::LEVELTYPE::NORMAL, success, tally);
    if (MVCMsgController* bus = MVCMsgController::Instance())
        bus->SendEvent(EventID::GAME_OVER, std::any(result.get()));
    if (CameraShake* shake = CameraShake::get()) shake->ReleaseShake();
    if (IsBossLevel())
        if (BossBase* boss = BossComponent()) boss->StartRunning(false);
}

// Null both without a boss and when the boss object has no BossBase, so callers check the result.
BossBase* RunManager::BossComponent() const {
    GameObject* boss = Boss.get();
    return boss ? boss->GetComponent<BossBase>() : nullptr;
}

void RunManager::UpdateStandings(bool force) {
    if (!IsNormalLevel()) return;
    updateInterval += Time::deltaTime();
    // A forced update also resets the wait, so the next timed one comes a full interval later.
    if (!(updateInterval > STANDING_UPDATE_INTERVAL || force)) return;
    updateInterval = 0.0f;
    const int count = int(Runners.size());
    // A bubble sort: each pass sinks the rearmost racer to place p, which is then final and
    // reported. If A trails C and C trails B, [A, B, C] becomes [B, C, A] in the first pass and A
    // gets standing 2. An empty handle sinks like a racer who is behind.
    for (int p = count - 1; p >= 1; --p) {
        for (int i = 0; i < p; ++i) {
            Runner_Player* a = Runners[size_t(i)].get();
            Runner_Player* b = Runners[size_t(i) + 1].get();
            if (!a || a->Behind(b)) std::swap(Runners[size_t(i)], Runners[size_t(i) + 1]);
        }
        if (Runner_Player* r = Runners[size_t(p)].get()) r->UpdateStanding(p);
    }
    // The passes end at place 1, so the leader is told here.
    if (count > 0)
        if (Runner_Player* first = Runners[0].get()) first->UpdateStanding(0);
}

int RunManager::LiveAICount() const {
    int n = 0;
    for (const auto& ai : AIPlayers)
        if (ai && ai->state != Runner_Player::RunnerState::DEAD) ++n;
    return n;
}

int RunManager::AttackAICount() const {
    int n = 0;
    // A rider outside RACING does not count, whatever InAttackState would say.
    for (const auto& ai : AIPlayers)
        if (ai && ai->state == Runner_Player::RunnerState::RACING && ai->InAttackState()) ++n;
    return n;
}

GameObject* RunManager::RaceTreasureBox() const { return TBox.get(); }

void RunManager::OnDestroy() {
    // Undoes the two registrations made in Awake.
    gInstance.Forget(this);
    RaceQuery::Clear(this);
}

}  // namespace kr
