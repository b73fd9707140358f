// The treasure-box shot staged for looking at, each frozen at its telling moment so the
// picture does not depend on the frame rate:
//   xvfb-run -a kickrider --scene TreasureAim --screenshot /tmp/aim.png --frames 300
// TreasureAim       the box in the air ahead, its mark sweeping, seen from the shooting view
//                   in slow motion
// TreasureBurst     the rocket has struck with the mark in the zone: diamonds burst out
// TreasureDiamonds  the diamonds stream into the rider
// Each loads the race scene on level 6, clears the road round the user and gives it a
// rocket boost; no autopilot, the stage taps itself.
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "game/core/runner_const.h"
#include "game/race/diamond_fire_item.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/race/staged_race.h"
#include "game/race/treasure_box.h"

namespace kr {
namespace {

enum class Moment { None, Aim, Burst, Diamonds };

// Where the stage stops the mark for the pictures: mid-sweep for the aim, in the zone to hit.
constexpr float kAimPictureX = -1.3f;
constexpr float kHitX = 0.3f;

class TreasureStage final : public Component {
    KR_COMPONENT(TreasureStage)
public:
    TreasureStage() = default;
    TreasureStage(const TreasureStage& o) : Component(o), moment(o.moment) {}

    Moment moment = Moment::None;

    void Update() override {
        RunManager* rm = RunManager::get();
        Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
        TreasureBox* box = rm ? TreasureBox::Of(rm->TBox.get()) : nullptr;
        if (!user || !box || mFrozen) return;
        ++mFrame;
        if (mFrame == 2) rm->StartRunning();
        if (mFrame == 60) Boost(*user);
        if (mFrame <= 60) return;
        switch (moment) {
            case Moment::Aim:
                // Moving right and past the picture's x: stop everything there.
                if (box->moveX && box->moveDir > 0 && box->currentMove >= kAimPictureX) Freeze(*rm, box);
                break;
            case Moment::Burst:
            case Moment::Diamonds: Shoot(*rm, *user, *box); break;
            case Moment::None: break;
        }
    }

private:
    // Trucks and barriers off the road, and a rocket boost taken where the user is.
    void Boost(Runner_Player& user) {
        for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
            const int layer = c->gameObject()->layer();
            if (layer >= RunnerConst::LAYER_CAR && layer <= RunnerConst::LAYER_DIAMOND && layer != RunnerConst::LAYER_FINISH &&
                layer != RunnerConst::LAYER_ROAD)
                c->gameObject()->SetActive(false);
        }
        for (const auto& ai : RunManager::get()->AIPlayers) ai->gameObject()->SetActive(false);
        GameObject* pad = GameObject::Create("RocketBoost");
        pad->setLayer(RunnerConst::LAYER_ROCKETBOOST);
        pad->transform()->setPosition(user.transform()->position());
        GameObject::Create("Rocket")->transform()->SetParent(pad->transform(), false);
        BoxCollider* trigger = pad->AddComponent<BoxCollider>();
        trigger->setIsTrigger(true);
        user.HandleContact(trigger);
        pad->SetActive(false);
        Log::Info("treasure stage: rocket boost taken at frame {}", mFrame);
    }

    void Shoot(RunManager& rm, Runner_Player& user, TreasureBox& box) {
        if (!mTapped) {
            if (!box.moveX || box.moveDir < 0 || box.currentMove < kHitX) return;
            mTapped = true;
            box.moveX = false;
            box.currentMove = kHitX;
            if (Transform* mark = box.transformX.get()) mark->setLocalPosition({kHitX, 0, 0});
            user.ShootTreasureBoxClicked();
            Log::Info("treasure stage: tapped at frame {}", mFrame);
            return;
        }
        const std::vector<DiamondFireItem*> diamonds = GameObject::FindObjectsOfType<DiamondFireItem>();
        if (diamonds.empty()) return;
        if (moment == Moment::Burst) {
            if (++mBurstFrames == 5) Freeze(rm, nullptr);
            return;
        }
        // Following, and most of the way from the chase camera to the rider.
        int near = 0;
        for (const DiamondFireItem* d : diamonds)
            near += d->following() && d->transform()->localPosition().z > -2.0f;
        if (near * 2 >= int(diamonds.size())) Freeze(rm, nullptr);
    }

    // Game time stops with the pause; the box and its diamonds run on real time, so they
    // are stopped by hand.
    void Freeze(RunManager& rm, TreasureBox* box) {
        rm.PauseRunning();
        if (box) box->setEnabled(false);
        for (DiamondFireItem* d : GameObject::FindObjectsOfType<DiamondFireItem>()) d->setEnabled(false);
        mFrozen = true;
        Log::Info("treasure stage: frozen at frame {}", mFrame);
    }

    int mFrame = 0;
    int mBurstFrames = 0;
    bool mTapped = false;
    bool mFrozen = false;
};

KR_REGISTER_COMPONENT(TreasureStage);

const bool kRegistered = [] {
    const auto begin = [] { QuickRace::Begin(6, false, false, 0); };
    StagedRace::Register<TreasureStage>("TreasureAim", Moment::Aim, begin);
    StagedRace::Register<TreasureStage>("TreasureBurst", Moment::Burst, begin);
    StagedRace::Register<TreasureStage>("TreasureDiamonds", Moment::Diamonds, begin);
    return true;
}();

}  // namespace
}  // namespace kr
