#pragma once
// RunManager: the controller of one race in "SceneTest". When the scene loads it takes the
// level to race, places the finish gate, assembles the racers and starts the menu music;
// the screens then start, pause and resume the race through it. It keeps the standings of
// a normal race and, when the user's racer ends the race, builds the LevelResult and posts
// GAME_OVER.
//
//   RunManager::level = &LevelData::datas()[3];    // before (re)loading the scene
//   RunManager::get()->StartRunning();             // the start tap
#include <memory>
#include <vector>
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/race_query.h"
#include "game/data/level_data.h"
#include "game/race/level_result.h"
#include "game/race/runner_player.h"

namespace kr {

class BossBase;
class SoundResource;
class EffectsResource;

class RunManager final : public Component, public RaceQuery {
    KR_COMPONENT(RunManager)
public:
    static constexpr float STANDING_UPDATE_INTERVAL = 0.3f;

    RunManager() = default;
    RunManager(const RunManager& other);
    ~RunManager() override;

    // The live controller (not one being destroyed): see SceneSingleton.
    static RunManager* get();

    // The level being raced; kept across scene loads, reset at engine shutdown. Null until
    // set or first loaded.
    static const LevelData* level;
    static float sensitivityValue;

    static const LevelData* CurrentLevel() { return level; }
    static void SetCurrentLevel(const LevelData* l) { level = l; }
    static bool IsNormalLevel();
    static bool IsDiamondLevel();
    static bool IsBossLevel();
    static bool IsChallengeLevel();
    static void UpdateSensitivityValue();
    // The progression level at index, the last ten repeating after the twentieth.
    static const LevelData& ProgressionLevel(int index);

    Handle<Runner_Player> UserPlayer;
    std::vector<Handle<Runner_Player>> AIPlayers;
    Handle<GameObject> Boss;
    Handle<GameObject> TBox;
    Handle<SoundResource> soundRes;
    Handle<EffectsResource> effectRes;

    Runner_Player::FieldType missionType = Runner_Player::FieldType::NON;
    int missionCount = 8;
    std::unique_ptr<LevelResult> result;
    std::vector<Handle<Runner_Player>> Runners;
    float updateInterval = 2.0f;
    Handle<GameObject> finishGate;

    void StartRunning();
    void PauseRunning();
    void ContinueRunning();
    void FinishRunning(bool success);
    void UpdateStandings(bool force);
    int LiveAICount() const;
    int AttackAICount() const;
    const LevelData::AIInfo* RandomAI(int index) const;
    // The boss's component on the Boss object; null when there is none.
    BossBase* BossComponent() const;

    // RaceQuery
    bool RaceIsBossLevel() const override { return IsBossLevel(); }
    ProjectileRacer* RaceUser() const override { return UserPlayer.get(); }
    GameObject* RaceTreasureBox() const override;

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupStandings();
    void SetupPlayers();
};

}  // namespace kr
