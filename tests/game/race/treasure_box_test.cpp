// The treasure-box shot in the real race scene: a rocket boost opens it, the box shows and
// its mark sweeps on real time, and a tap fires the rocket. A tap with the mark in the
// centre zone bursts the box into diamonds and counts it; one off the zone, or none, counts
// nothing; a second tap and a second boost change nothing they should not.
#include <algorithm>
#include <any>
#include <vector>

#include "engine/core/time.h"
#include "game/camera_fx/camera_follow.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/diamond_fire_item.h"
#include "game/race/treasure_box.h"
#include "game/rider/projectile_script.h"
#include "tests/game/race/race_fixture.h"
#include "tests/game/race/race_road.h"

namespace kr {
namespace {

class TreasureShot : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        posts_.clear();
        ASSERT_TRUE(LoadRace(0));
        race_road::Clear();
        script_ = std::make_shared<ScriptedInput>();
        script_->Tap({640, 250}).Press({640, 250});
        Input::SetScript(script_);
        Frames(4);
        ASSERT_EQ(User()->state, Runner_Player::RunnerState::RACING);
        Frames(30);
        box_ = TreasureBox::Of(Manager()->TBox.get());
        ASSERT_NE(box_, nullptr);
        for (EventID id : {EventID::RACING_SHOW_TOP, EventID::RACING_SHOW_AIM, EventID::RACING_BOX_SHOOTED})
            MVCMsgController::Instance()->RegisterEvent(
                id, [this, id](const std::any& v) { posts_.push_back({id, std::any_cast<bool>(v)}); }, true);
    }

    // The user rides over a rocket boost (its rocket model is the first child).
    void TakeRocketBoost() {
        GameObject* boost = race_road::Place("RocketBoost", RunnerConst::LAYER_ROCKETBOOST, 0.0f);
        GameObject::Create("Rocket")->transform()->SetParent(boost->transform(), false);
        User()->HandleContact(boost->GetComponent<Collider>());
        boost->SetActive(false);  // taken once: the physics step must not find it again
        ASSERT_TRUE(User()->treasure.IsShootTresaureBox);
    }
    // Opens a shot and rides until the mark sweeps.
    void OpenShotUntilSweep() {
        TakeRocketBoost();
        ASSERT_TRUE(RunUntil([&] { return box_->moveX; }, 120));
    }
    // The finger lifts and comes down again: the touch-began of a tap.
    void Tap() {
        script_->Release().Press({640, 250});
        Frames(2);
    }
    // Stops the sweep with the mark at x, so the tap finds it there.
    void HoldMarkAt(float x) {
        box_->moveX = false;
        box_->currentMove = x;
        box_->transformX->setLocalPosition({x, 0, 0});
    }
    bool ShotOpen() const { return User()->treasure.IsShootTresaureBox; }
    int Diamonds() const { return int(GameObject::FindObjectsOfType<DiamondFireItem>().size()); }
    int Rockets() const { return int(GameObject::FindObjectsOfType<ProjectileScript>().size()); }
    int Posts(EventID id, bool v) const {
        int n = 0;
        for (const auto& [pid, pv] : posts_) n += pid == id && pv == v;
        return n;
    }
    std::string CameraTarget() const {
        CameraFollow* cam = CameraFollow::get();
        return cam->ViewPointName(cam->targetViewPoint());
    }
    // The box's sparks of a locked aim (its locked effect's instances under the box).
    int LockedEffects() const {
        int n = 0;
        Transform* t = box_->transform();
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->name().find("MotoCrash") == 0;
        return n;
    }

    std::shared_ptr<ScriptedInput> script_;
    TreasureBox* box_ = nullptr;
    std::vector<std::pair<EventID, bool>> posts_;
};

TEST_F(TreasureShot, WithoutATapTheShotEndsAfterOneSecondOfGameTimeWithNoRocket) {
    const float opened = Time::time();
    TakeRocketBoost();
    EXPECT_TRUE(User()->IsRock);
    ASSERT_TRUE(RunUntil([&] { return box_->gameObject()->activeSelf(); }, 120));
    EXPECT_NEAR(Time::time() - opened, 0.3f, 0.05f);
    EXPECT_EQ(Posts(EventID::RACING_SHOW_TOP, false), 1);
    EXPECT_EQ(CameraTarget(), "shootViewPoint");
    // The box rides 24 ahead of the user, 1.2 up, and grows to full size.
    ASSERT_TRUE(RunUntil([&] { return box_->moveX; }, 120));
    const Vec3 u = User()->transform()->position();
    const Vec3 b = box_->transform()->position();
    EXPECT_NEAR(b.z - u.z, TreasureBox::MOVE_DISTANCE, 1.0f);
    EXPECT_NEAR(b.y - u.y, 1.2f, 0.5f);
    EXPECT_FLOAT_EQ(box_->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Posts(EventID::RACING_SHOW_AIM, true), 1);

    ASSERT_TRUE(RunUntil([&] { return !ShotOpen(); }, 600));
    EXPECT_NEAR(Time::time() - opened, 1.0f, 0.05f);
    EXPECT_FALSE(box_->gameObject()->activeSelf());
    EXPECT_FALSE(User()->IsRock) << "the normal weapon is back";
    EXPECT_EQ(Posts(EventID::RACING_SHOW_TOP, true), 1);
    EXPECT_EQ(Posts(EventID::RACING_SHOW_AIM, false), 1);
    EXPECT_EQ(CameraTarget(), "racingCommonViewPoint");
    EXPECT_FLOAT_EQ(CameraFollow::get()->timeScale, 1.0f);
    Frames(120);
    EXPECT_EQ(Rockets(), 0);
    EXPECT_EQ(User()->boxs, 0);
}

struct TapCase {
    const char* what;
    float markX;
    bool locked;
};

TEST_F(TreasureShot, ATapFiresTheRocketAndOnlyALockedMarkBurstsTheBox) {
    const TapCase cases[] = {{"locked, x = 0.6", 0.6f, true}, {"unlocked, x = -1.4", -1.4f, false}};
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int diamonds = User()->daimonds;
        OpenShotUntilSweep();
        HoldMarkAt(c.markX);
        Tap();
        ASSERT_TRUE(User()->treasure.IsShootTresaureBoxClicked);
        EXPECT_EQ(CameraTarget(), "racingCommonViewPoint");
        EXPECT_EQ(LockedEffects(), c.locked ? 1 : 0);
        EXPECT_EQ(box_->lockedMark->gameObject()->activeSelf(), c.locked);
        // The rocket goes out, and reaches the box 1.3 s after launch.
        bool fired = false;
        ASSERT_TRUE(RunUntil([&] {
            fired = fired || Rockets() > 0;
            return !ShotOpen();
        }, 60 * 4));
        EXPECT_TRUE(fired);
        EXPECT_FALSE(box_->gameObject()->activeSelf());
        EXPECT_EQ(User()->boxs, c.locked ? 1 : 0);
        EXPECT_EQ(Posts(EventID::RACING_BOX_SHOOTED, true), c.locked ? 1 : 0);
        EXPECT_EQ(Diamonds(), c.locked ? TreasureBox::DIAMOND_COUNT : 0);
        if (!c.locked) continue;
        // The diamonds burst out of the box, join the rider and fly into it.
        bool joined = false;
        ASSERT_TRUE(RunUntil([&] {
            for (DiamondFireItem* d : GameObject::FindObjectsOfType<DiamondFireItem>())
                joined = joined || (d->following() && d->transform()->parent() == User()->transform());
            return Diamonds() == 0;
        }, 60 * 6));
        EXPECT_TRUE(joined);
        EXPECT_EQ(User()->daimonds, diamonds) << "the box's diamonds are its reward, not the road's";
    }
}

TEST_F(TreasureShot, ASecondTapInTheSameShotDoesNothing) {
    OpenShotUntilSweep();
    HoldMarkAt(0.6f);
    Tap();
    ASSERT_EQ(LockedEffects(), 1);
    box_->lockedMark->gameObject()->SetActive(false);
    Tap();
    EXPECT_EQ(LockedEffects(), 1);
    EXPECT_FALSE(box_->lockedMark->gameObject()->activeSelf());
    int most = 0;
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, Rockets());
        return !ShotOpen();
    }, 60 * 4));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(User()->boxs, 1);
}

TEST_F(TreasureShot, TheMarkSweepsTheFullWidthInOneSecondOfRealTimeWhateverTheTimeScale) {
    for (float factor : {1.0f, 0.3f, 0.05f}) {
        SCOPED_TRACE(factor);
        TearDown();
        SetUp();
        OpenShotUntilSweep();
        // Keep the shot open past its second of game time at the fastest scale.
        User()->CancelInvoke("ShootTreasureBoxFinished");
        CameraFollow::get()->timeScale = factor;
        const float startX = box_->currentMove;
        const float realStart = Time::unscaledTime(), gameStart = Time::time();
        float minX = startX, maxX = startX, atHalf = 0.0f;
        for (int i = 1; i <= 60; ++i) {
            Frames(1);
            const float x = box_->transformX->localPosition().x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            if (i == 30) atHalf = x;
        }
        EXPECT_NEAR(Time::unscaledTime() - realStart, 1.0f, 1e-3f);
        EXPECT_LT(Time::time() - gameStart, 0.4f) << "the game ran slowed";
        EXPECT_NEAR(minX, -2.5f, 0.1f);
        EXPECT_NEAR(maxX, 2.5f, 0.1f);
        EXPECT_NEAR(atHalf, 0.0f, 0.1f);
    }
}

TEST_F(TreasureShot, ATapBeforeTheSweepStartsFindsTheMarkAtItsLeftEnd) {
    // The last shot left the mark in the zone; the next box still grows when the tap comes.
    OpenShotUntilSweep();
    HoldMarkAt(0.2f);
    ASSERT_TRUE(RunUntil([&] { return !ShotOpen(); }, 600));
    TakeRocketBoost();
    ASSERT_TRUE(RunUntil([&] { return box_->gameObject()->activeSelf(); }, 120));
    ASSERT_FALSE(box_->moveX);
    Tap();
    EXPECT_EQ(LockedEffects(), 0);
    ASSERT_TRUE(RunUntil([&] { return !ShotOpen(); }, 60 * 4));
    EXPECT_EQ(User()->boxs, 0);
}

TEST_F(TreasureShot, ASecondBoostDuringTheShotRestartsItsScheduleWithOneBoxAndTheCameraBack) {
    const float first = Time::time();
    TakeRocketBoost();
    ASSERT_TRUE(RunUntil([&] { return Time::time() - first >= 0.9f; }, 600));
    ASSERT_TRUE(box_->gameObject()->activeSelf());
    const float second = Time::time();
    TakeRocketBoost();
    // Past the first boost's second the shot still runs, with the one box.
    ASSERT_TRUE(RunUntil([&] { return Time::time() - first >= 1.2f; }, 600));
    EXPECT_TRUE(ShotOpen());
    EXPECT_TRUE(box_->gameObject()->activeSelf());
    EXPECT_EQ(GameObject::FindObjectsOfType<TreasureBox>(true).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !ShotOpen(); }, 600));
    EXPECT_NEAR(Time::time() - second, 1.0f, 0.05f);
    // The box stays away, the top bar back, the camera on the racing view at full speed.
    Frames(120);
    EXPECT_FALSE(box_->gameObject()->activeSelf());
    ASSERT_FALSE(posts_.empty());
    const auto lastTop = std::find_if(posts_.rbegin(), posts_.rend(),
                                      [](const auto& p) { return p.first == EventID::RACING_SHOW_TOP; });
    ASSERT_NE(lastTop, posts_.rend());
    EXPECT_TRUE(lastTop->second);
    EXPECT_EQ(CameraTarget(), "racingCommonViewPoint");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TreasureShot, ARaceThatEndsDuringTheShotKeepsItsFinishView) {
    TakeRocketBoost();
    Frames(10);
    GameObject* gate = race_road::Place("Finish", RunnerConst::LAYER_FINISH, 0.0f);
    User()->HandleContact(gate->GetComponent<Collider>());
    gate->SetActive(false);
    ASSERT_EQ(User()->state, Runner_Player::RunnerState::STOP);
    ASSERT_TRUE(RunUntil([&] { return !ShotOpen(); }, 600));
    EXPECT_EQ(CameraTarget(), "endViewPoint");
    EXPECT_FALSE(box_->gameObject()->activeSelf());
}

}  // namespace
}  // namespace kr
