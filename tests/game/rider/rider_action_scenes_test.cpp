// The rider action close-ups played headless: the limb that acts leaves the motorbike, the
// others stay on the handlebar and pegs, and an aimed gun points at the opponent.
#include <cmath>

#include "engine/core/scene_manager.h"
#include "rider_fixture.h"

namespace kr {
namespace {

class RiderActionScenesTest : public RiderTest {
protected:
    // Plays the scene until it holds its picture.
    bool Play(const std::string& scene) {
        // A scene shows that it is holding its picture by setting the time scale to 0. The wait
        // gives up after 300 more frames, 6 s at 0.02 s each, and returns false. The scale is
        // still 0 on success, so the caller has to restore it.
        SceneManager::LoadScene(scene);
        Frames(1);
        for (int i = 0; i < 300; ++i) {
            if (Time::timeScale() == 0.0f) return true;
            Frames(1);
        }
        return false;
    }
    static Transform* Under(const char* root, const char* name) {
        GameObject* go = GameObject::Find(root);
        return go ? go->transform()->FindDeep(name) : nullptr;
    }
    // Riders come in two bone naming schemes, so the second name is tried when the first isn't
    // found.
    static Transform* Either(const char* root, const char* a, const char* b) {
        Transform* t = Under(root, a);
        return t ? t : Under(root, b);
    }
    // Distance between a bone of the user's rider and its anchor on the motorbike. A missing bone
    // or anchor gives -1, which no real distance can be.
    static float Gap(const char* bone, const char* boneOther, const char* target) {
        Transform* b = Either("User", bone, boneOther);
        Transform* t = Under("User", target);
        if (!b || !t) return -1;
        return glm::distance(b->position(), t->position());
    }
};

struct LimbCase {
    const char* scene;
    bool leftHandFree, rightHandFree, rightFootFree;
};

TEST_F(RiderActionScenesTest, OnlyTheActingLimbLeavesTheMotorbike) {
    const LimbCase cases[] = {
        {"RiderSwingLeft", true, false, false},
        {"RiderSwingRight", false, true, false},
        {"RiderKick", false, false, true},
        {"RiderPistolAim", false, true, false},
    };
    // A gap between the two limits fits neither state: a hand 0.1 from its handle fails whether
    // the case expects it held or free.
    constexpr float kHeld = 0.08f, kFree = 0.15f;
    for (const LimbCase& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(Play(c.scene));
        const float lh = Gap("hand_l", "Hand_l", "HandleL"), rh = Gap("hand_r", "Hand_r", "HandleR");
        const float lf = Gap("foot_l", "foot_l", "FeetL"), rf = Gap("foot_r", "foot_r", "FeetR");
        ASSERT_GE(lh, 0);
        ASSERT_GE(rf, 0);
        if (c.leftHandFree) EXPECT_GT(lh, kFree); else EXPECT_LT(lh, kHeld);
        if (c.rightHandFree) EXPECT_GT(rh, kFree); else EXPECT_LT(rh, kHeld);
        if (c.rightFootFree) EXPECT_GT(rf, kFree); else EXPECT_LT(rf, kHeld);
        EXPECT_LT(lf, kHeld) << "the left foot stays on its peg";
        // The scene left time frozen, and a scale still at 0 could make the next Play take its
        // scene for finished after one frame.
        Time::setTimeScale(1.0f);
    }
}

TEST_F(RiderActionScenesTest, AnAimedGunPointsAtTheOpponent) {
    const struct {
        const char* scene;
        const char* muzzle;
    } cases[] = {{"RiderPistolAim", "AimTransform"}, {"RiderRifleAim", "AimTransform"},
                 {"RiderRocketShot", "AimTransformRock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(Play(c.scene));
        Transform* muzzle = nullptr;
        // Inactive objects are searched too, but only an anchor that is active in the hierarchy
        // counts, so a hidden weapon's muzzle is passed over.
        for (Transform* t : GameObject::Find("User")->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == c.muzzle && t->gameObject()->activeInHierarchy()) muzzle = t;
        Transform* aim = Under("Opponent", "Aim");
        ASSERT_NE(muzzle, nullptr);
        ASSERT_NE(aim, nullptr);
        const Vec3 to = glm::normalize(aim->position() - muzzle->position());
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN, hence the clamp.
        const float degrees = glm::degrees(std::acos(glm::clamp(glm::dot(to, muzzle->forward()), -1.0f, 1.0f)));
        // At a distance of 10 units, 12 degrees is a miss of about 2.1 units.
        EXPECT_LT(degrees, 12.0f);
        Time::setTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace kr
