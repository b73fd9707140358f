// What the chase camera shows at the edges of a race: the rider through every blend of the
// rig's view points, the fall and the wreck after a death, and the rider through whatever
// stands in the way.
#include <cmath>

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "fx_fixture.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/camera_framing.h"

namespace kr {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

TEST(CameraFramingMath, AimAnglesPutThePointWhereTheFrameWantsIt) {
    struct Case {
        const char* name;
        Vec3 eye, point, dir;
    };
    const Case cases[] = {
        {"behind, centred", {0, 3, -6}, {0, 1, 0}, {0, 0, 1}},
        {"ahead, looking back, off centre", {3, 2, 6}, {0, 1, 0}, glm::normalize(Vec3(0.3f, -0.2f, 1))},
        {"high above, point low in the frame", {0, 7, -9}, {2, 0, 1}, glm::normalize(Vec3(-0.4f, -0.3f, 1))},
        {"beside, point high in the frame", {6, 1, 0}, {0, 2.5f, 0.5f}, glm::normalize(Vec3(0.1f, 0.25f, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 angles = AimAngles(c.eye, c.point, c.dir);
        EXPECT_FLOAT_EQ(angles.z, 0.0f);  // no roll
        const Vec3 seen = glm::inverse(EulerToQuat(angles)) * glm::normalize(c.point - c.eye);
        EXPECT_NEAR(seen.x, c.dir.x, 1e-4f);
        EXPECT_NEAR(seen.y, c.dir.y, 1e-4f);
        EXPECT_NEAR(seen.z, c.dir.z, 1e-4f);
    }
}

TEST(CameraFramingMath, SwingGoesRoundTheTargetAtItsDistance) {
    // From ahead-right to behind: the swing passes on the right, never nearer than the ends.
    const Vec3 a{3.2f, 2.1f, 5.8f}, b{0, 2.8f, -6};
    for (float f = 0.0f; f <= 1.0f; f += 0.125f) {
        SCOPED_TRACE(f);
        const Vec3 o = SwingOffset(a, b, f);
        EXPECT_GE(std::hypot(o.x, o.z), 6.0f - 1e-3f);
        EXPECT_GE(o.x, -1e-4f);
        EXPECT_NEAR(o.y, a.y + (b.y - a.y) * f, 1e-5f);
    }
    EXPECT_NEAR(glm::length(SwingOffset(a, b, 0.0f) - a), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(SwingOffset(a, b, 1.0f) - b), 0.0f, 1e-4f);
}

class CameraFramingTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        Screen::SetSize(kWidth, kHeight);
    }

    Camera* Cam() { return follow_->runningCamera.get(); }
    Vec3 Eye() { return Cam()->transform()->position(); }

    // The point is drawn inside the picture, in front of the camera.
    ::testing::AssertionResult InFrame(const Vec3& p, const char* what) {
        const Vec3 s = Cam()->WorldToScreenPoint(p);
        if (s.z > Cam()->nearClipPlane && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << " at (" << p.x << ", " << p.y << ", " << p.z
                                             << ") is drawn at (" << s.x << ", " << s.y << ", depth " << s.z << ")";
    }

    // The rider on its bike: wheels, seat sides and helmet.
    ::testing::AssertionResult RiderInFrame() {
        const Vec3 at = racerObj_->transform()->position();
        const Vec3 parts[] = {{0, 0.1f, 1.0f}, {0, 0.1f, -1.0f}, {-0.4f, 1.0f, 0}, {0.4f, 1.0f, 0}, {0, 1.8f, 0}};
        for (const Vec3& p : parts)
            if (auto r = InFrame(at + p, "a part of the rider"); !r) return r;
        return ::testing::AssertionSuccess();
    }

};

// Every view point's angles are the ones that frame the rider where its own frame direction
// says: the aiming and the rig's data speak of the same picture.
TEST_F(CameraFramingTest, AimingFromAViewPointGivesItsOwnAngles) {
    const CameraViewPoint* vps[] = {&follow_->startViewPoint,      &follow_->racingCommonViewPoint,
                                    &follow_->endViewPoint,        &follow_->shootViewPoint,
                                    &follow_->racingBossViewPoint, &follow_->endBossViewPoint};
    for (const CameraViewPoint* vp : vps) {
        SCOPED_TRACE(follow_->ViewPointName(*vp));
        const Vec3 angles = AimAngles(vp->position, {0, kRiderFrameHeight, 0}, FrameDirection(*vp));
        EXPECT_NEAR(Wrap(angles.x - vp->rotation.x), 0.0f, 0.01f);
        EXPECT_NEAR(Wrap(angles.y - vp->rotation.y), 0.0f, 0.01f);
    }
}

// The swing from one view point to the next, riding on at 30 units a second: the whole rider
// stays in the picture from the first frame of the blend to well after it, and the camera
// never comes so close that it could not.
TEST_F(CameraFramingTest, BlendsKeepTheWholeRiderInFrameAllTheWay) {
    struct Case {
        const char* name;
        CameraViewPoint* from;
        CameraViewPoint* to;
        bool racing;
        float x;
    };
    const Case cases[] = {
        {"start of the race", &follow_->startViewPoint, &follow_->racingCommonViewPoint, true, 0.0f},
        {"start of the race, off the centre line", &follow_->startViewPoint, &follow_->racingCommonViewPoint, true, 3.0f},
        {"finish", &follow_->racingCommonViewPoint, &follow_->endViewPoint, false, 0.0f},
        {"finish at the road's edge", &follow_->racingCommonViewPoint, &follow_->endViewPoint, false, -5.0f},
        {"boss level's start", &follow_->startViewPoint, &follow_->racingBossViewPoint, true, 0.0f},
        {"boss level's end", &follow_->racingBossViewPoint, &follow_->endBossViewPoint, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        racer_->racing = c.racing;
        racer_->targetRoadPosX = c.x;
        racerObj_->transform()->setPosition({c.x, 0, 100});
        follow_->SwitchViewPoint2(*c.from, true);
        Frames(3);
        ASSERT_TRUE(RiderInFrame());
        follow_->SwitchViewPoint2(*c.to, false);
        for (int i = 0; i < 75; ++i) {
            const Vec3 p = racerObj_->transform()->position();
            racerObj_->transform()->setPosition(p + Vec3(0, 0, 30.0f * kFrame));
            Frames(1);
            SCOPED_TRACE(testing::Message() << "blend " << follow_->currentChangeTime << " s");
            ASSERT_TRUE(RiderInFrame());
            ASSERT_GE(glm::length(Eye() - (racerObj_->transform()->position() + Vec3(0, 1, 0))), 3.5f);
        }
    }
}

// After a death the camera looks down from above the road at the fallen rider, and at the
// bike with it unless the bike ran far on without its rider, on normal and boss levels; after
// a crash, at the end of the truck nearest the rider too.
TEST_F(CameraFramingTest, DeathViewLooksDownAtTheFallAndTheWreck) {
    struct Case {
        const char* name;
        Vec3 bike, rider;
        bool bikeInFrame;
        Vec3 truck{0};  // the middle of the truck crashed into, when not 0
        Vec3 truckEnd{0};  // its end nearest the rider
    };
    const Vec3 truckHalf{1.3f, 1.8f, 4.0f};
    const Case cases[] = {
        {"bike and rider together", {0, 0, 100}, {0, 0.2f, 104}, true},
        {"thrown apart, the bike off the road", {11, 0, 102}, {4.5f, 0.2f, 103}, true},
        {"both still in the air", {7, 4.7f, 98}, {0, 6, 96}, true},
        {"the bike ran on without its rider", {7.5f, 4.7f, 165}, {0, 6, 89}, false},
        {"at the left edge", {-12, 0, 100}, {-6, 0.2f, 101}, true},
        {"thrown over the truck", {7, 4.7f, 98}, {0, 6, 97}, true, {0, 1.8f, 89}, {0, 3.6f, 93}},
        {"thrown on past the truck", {3, 0, 101}, {0, 0.2f, 99}, true, {0, 1.8f, 89}, {0, 0.2f, 93}},
    };
    for (CameraViewPoint* dead : {&follow_->deadViewPoint, &follow_->deadBossViewPoint}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << follow_->ViewPointName(*dead) << ": " << c.name);
            racer_->racing = true;
            racer_->fallen = false;
            racerObj_->transform()->setPosition({c.rider.x, 0, c.rider.z - 4});
            follow_->SwitchViewPoint2(follow_->racingCommonViewPoint, true);
            Frames(3);
            racer_->racing = false;
            racer_->fallen = true;
            racer_->riderAt = c.rider;
            racer_->crashed = c.truck != Vec3(0);
            racer_->truck = Aabb::FromCenterExtents(c.truck, truckHalf);
            racerObj_->transform()->setPosition(c.bike);
            follow_->SwitchViewPoint2(*dead, false);
            Frames(100);  // the one-second blend and the settling after it
            EXPECT_TRUE(InFrame(c.rider, "the rider"));
            EXPECT_TRUE(InFrame(c.rider + Vec3(0, 0.8f, 0), "the rider's head"));
            if (c.bikeInFrame) {
                EXPECT_TRUE(InFrame(c.bike, "the bike"));
            }
            if (racer_->crashed) {
                EXPECT_TRUE(InFrame(c.truckEnd, "the truck's end"));
            }
            const Vec3 eye = Eye();
            EXPECT_LE(std::abs(eye.x), 5.1f) << "the camera stays above the road (give or take its wobble)";
            EXPECT_GE(eye.y, std::min(c.bike.y, c.rider.y) + 3.0f) << "the camera looks from a height";
            const Vec3 forward = Cam()->transform()->forward();
            EXPECT_LT(forward.y, -0.15f) << "the camera looks down";
        }
    }
}

class CameraOcclusionTest : public CameraFramingTest {
protected:
    // A box drawn at `at` (world), `size` across, turned by `degrees` round z.
    MeshRenderer* Box(const Vec3& at, const Vec3& size, float degrees = 0.0f, Transform* parent = nullptr,
                      bool transparent = false) {
        GameObject* go = GameObject::Create("Occluder");
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setPosition(at);
        go->transform()->setLocalEulerAngles({0, 0, degrees});
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->meshName = "box";
        r->size = size;
        r->transparent = transparent;
        return r;
    }
};

// The rider rides in the riding view at x = 0, z = 100; the camera sits 6 behind and 2.8 up.
TEST_F(CameraOcclusionTest, WhatStandsBetweenTheCameraAndTheRiderFadesAndComesBack) {
    racer_->racing = true;
    racerObj_->transform()->setPosition({0, 0, 100});
    follow_->SwitchViewPoint2(follow_->racingCommonViewPoint, true);
    Frames(3);
    struct Case {
        const char* name;
        Vec3 at, size;
        float degrees;
        bool onTheRacer;
        bool transparent;
        bool fades;
    };
    const Case cases[] = {
        {"a beam across the line of sight", {0, 2.2f, 97}, {8, 0.5f, 0.5f}, 0, false, false, true},
        {"a house the camera sits in", {0, 2, 94}, {6, 6, 4}, 0, false, false, true},
        {"a post beside it", {3, 2, 97}, {0.5f, 4, 0.5f}, 0, false, false, false},
        {"a strut whose box spans the line but not the strut", {2.2f, 2.2f, 97}, {0.3f, 8, 0.3f}, 45, false, false, false},
        {"a part of the racer", {0, 2.2f, 97}, {8, 0.5f, 0.5f}, 0, true, false, false},
        {"glass already see-through", {0, 2.2f, 97}, {8, 0.5f, 0.5f}, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = Box(c.at, c.size, c.degrees, c.onTheRacer ? racerObj_->transform() : nullptr, c.transparent);
        const MaterialPtr own = r->sharedMaterial();
        const Color colour = own->color;
        Frames(20);
        EXPECT_EQ(follow_->occlusion().IsGhost(r), c.fades);
        if (!c.fades) {
            EXPECT_EQ(r->sharedMaterial(), own);
            GameObject::Destroy(r->gameObject());
            Frames(1);
            continue;
        }
        EXPECT_FLOAT_EQ(follow_->occlusion().Opacity(r), CameraOcclusion::kGhostAlpha);
        EXPECT_TRUE(r->sharedMaterial()->transparent);
        EXPECT_NEAR(r->sharedMaterial()->color.a, colour.a * CameraOcclusion::kGhostAlpha, 1e-5f);
        EXPECT_EQ(own->color, colour) << "the shared material is left as it was";
        // Out of the way again: it fades back and gets its own material again.
        r->transform()->setPosition(c.at + Vec3(40, 0, 0));
        Frames(3);
        EXPECT_GT(follow_->occlusion().Opacity(r), CameraOcclusion::kGhostAlpha);
        Frames(20);
        EXPECT_FALSE(follow_->occlusion().IsGhost(r));
        EXPECT_EQ(r->sharedMaterial(), own);
        GameObject::Destroy(r->gameObject());
        Frames(1);
    }
    EXPECT_EQ(follow_->occlusion().ghostCount(), 0u);
}

// A ghost whose mesh goes with its road section is dropped; one still faded when the rig
// goes gets its own material back.
TEST_F(CameraOcclusionTest, GhostsGoWithTheirMeshesAndTheRig) {
    racer_->racing = true;
    racerObj_->transform()->setPosition({0, 0, 100});
    follow_->SwitchViewPoint2(follow_->racingCommonViewPoint, true);
    Frames(3);
    MeshRenderer* gone = Box({0, 2.2f, 97}, {8, 0.5f, 0.5f});
    MeshRenderer* kept = Box({0, 2.0f, 96}, {8, 0.5f, 0.5f});
    const MaterialPtr own = kept->sharedMaterial();
    Frames(5);
    ASSERT_EQ(follow_->occlusion().ghostCount(), 2u);
    GameObject::Destroy(gone->gameObject());
    Frames(2);
    EXPECT_EQ(follow_->occlusion().ghostCount(), 1u);
    GameObject::Destroy(follow_->gameObject());
    Frames(1);
    EXPECT_EQ(kept->sharedMaterial(), own);
}

}  // namespace
}  // namespace kr
