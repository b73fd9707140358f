#pragma once
// Runner_AI: the racer of an AI rider. It keeps everything of Runner_Player except what a
// human supplies: its AIManager chooses speed and lane, its weapon lands whenever the
// rider's attack animation opens its hit window with the user in reach, and it has no
// camera. Its tactical group is written only by the dispatcher.
#include <memory>

#include "game/ai/ai_group.h"
#include "game/ai/ai_manager.h"
#include "game/race/runner_player.h"

namespace kr {

class Runner_AI final : public Runner_Player {
    KR_COMPONENT(Runner_AI)
public:
    Runner_AI() = default;
    // A copy starts without a brain; Setup builds one.
    Runner_AI(const Runner_AI& other);
    ~Runner_AI() override;

    std::unique_ptr<AIManager> aiMgr;
    AIGroup Group = AIGroup::Lead;

    void Setup(const std::string& name, const LevelData::AIInfo* ai) override;
    void StartRunning() override;
    void UpdateControl() override;
    // The hit check: lands this rider's weapon on the user once per open hit window.
    void UpdateAttack() override;
    void UpdateSpeed() override;
    // Straight to the lane the AI chose, forward by the speed, along the jump curve in the air.
    void ApplySpeed() override;
    void SwitchViewPoint2(const CameraViewPoint& to, bool immediately) override;
    void OnWheelGrounded(const Vec3& hitpoint) override;
    // Half the weapon's strength per hit.
    int Power() const override;
    // The finish gate and the rocket launcher are the user's; a rocket boost only throws
    // the rider; pads are not counted and barriers do not make it flinch.
    void HandleContact(Collider* other) override;
    void ActionEnd(const std::string& from, const std::string& current) override;
    bool RiderIsUser() const override { return false; }

    // The user in reach of this rider's weapon on the given side.
    bool CanAttack(AttackArea area) const;
    // The user steered into this rider / kicked it: it slides away, then fights again.
    void PushedSideways() override;
    void Kicked() override;
    bool InAttackState() const override { return AIStatus() == RunnerAIStatus::ATTACK; }
    void ShowHurtFace() override;
    // An attack action of this rider's weapon is playing.
    bool AttackPlaying() const;
    // Starts a swing of this rider's weapon to one side.
    void SwingWeapon(bool left);

    RunnerAIStatus AIStatus() const { return aiMgr ? aiMgr->Status() : RunnerAIStatus::INVALID; }

    // The AI racer behind a racer of the race controller's array, or null.
    static Runner_AI* Of(Runner_Player* racer) { return dynamic_cast<Runner_AI*>(racer); }
    static const Runner_AI* Of(const Runner_Player* racer) { return dynamic_cast<const Runner_AI*>(racer); }

    // The race the AI sees; tests hand in their own before Setup.
    AIRace* race = nullptr;

protected:
    void AttachCamera() override {}
    void RefreshStandings(bool /*atTheLine*/) override {}
    void OnStateEntered(RunnerState /*entered*/) override {}
    StoreObject* RocketLauncher() const override { return nullptr; }
    void HoldStartingWeapon() override {}
    // A rider down is the user's kill; the HUD shows every change of its blood.
    void OnBloodChanged(bool died) override;
    void BoostSound(bool /*on*/) override {}
    void SetupRacerCard(Transform* parent) override;

private:
    AIRace& Race() const;
    void KeepClear(const Vec3& from, float& x, float& z);
    float mAIPitch = 0.0f;
};

}  // namespace kr
