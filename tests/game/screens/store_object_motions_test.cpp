// The garage's preview motions, frame by frame at 60 frames a second.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/screens/store_object_motions.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using PreviewMotion = HomeScreensTest;

// The position is set before a motion component is added, because that pose is the one the motions
// must come back to: y = 2 for the drop and y = 1 for the bob.
GameObject* Model(const Vec3& at) {
    GameObject* g = GameObject::Create("Preview");
    g->transform()->setLocalPosition(at);
    return g;
}

TEST_F(PreviewMotion, DownDropsFromHalfAUnitAndRestsAfterASecond) {
    GameObject* g = Model(Vec3(1, 2, 3));
    g->AddComponent<KVL7::StoreObjectDown>();
    Frames(1);
    // The drop starts at 2.0 + 0.5 = 2.5, so after a single frame the model must still be well
    // above its rest height.
    EXPECT_GT(g->transform()->localPosition().y, 2.3f) << "starts raised";
    Frames(60);
    EXPECT_NEAR(g->transform()->localPosition().y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 1.0f);
    Frames(30);  // and stays
    EXPECT_NEAR(g->transform()->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(PreviewMotion, FloatBobsDownAndBackInFourSeconds) {
    GameObject* g = Model(Vec3(0, 1, 0));
    auto* bob = g->AddComponent<KVL7::StoreObjectFloat>();
    Frames(1);
    // The waits add up: 120 frames are two seconds, so the checks fall about 2, 4 and 6 seconds
    // in, at the bottom, the top and the bottom again.
    struct Case {
        int frames;  // after the first
        float y;
    } cases[] = {{120, 1.0f - bob->MOVE_DISTANCE}, {120, 1.0f}, {120, 1.0f - bob->MOVE_DISTANCE}};
    for (const Case& c : cases) {
        Frames(c.frames);
        EXPECT_NEAR(g->transform()->localPosition().y, c.y, 0.01f);
    }
}

TEST_F(PreviewMotion, RotationGrowsFromHalfSizeAndTurnsAtSixtyTimesItsSpeed) {
    GameObject* g = Model(Vec3(0));
    // With a full scale of 2, half size is 1, which leaves a clear gap below the 1.3 checked after
    // one frame.
    g->transform()->setLocalScale(Vec3(2));
    auto* spin = g->AddComponent<KVL7::StoreObjectRotation>();
    spin->rotateSpeed = Vec3(0, 1, 0);
    Frames(1);
    EXPECT_LT(g->transform()->localScale().x, 1.3f) << "starts near half size";
    // Together with the first frame this makes 60 frames, or one second. The one-degree tolerance
    // on the angle below equals one frame of turning.
    Frames(59);
    EXPECT_NEAR(g->transform()->localScale().x, 2.0f, 1e-4f);
    // Sixty frames of turning at 1 x 60 degrees a second.
    EXPECT_NEAR(QuatToEuler(g->transform()->localRotation()).y, 60.0f, 1.0f);
}

}  // namespace
}  // namespace kr::test
