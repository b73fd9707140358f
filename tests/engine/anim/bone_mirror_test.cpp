/*
 * Checks the left-right mirroring of a skeleton: names swap sides, while rotations and positions
 * reflect across the plane x = 0. The name table covers suffixes, prefixes and whole words in
 * several letter cases, and each result is mirrored again to get the input back. Rotations are
 * compared with a reflection worked out separately through matrices.
 */
#include <gtest/gtest.h>

#include "engine/anim/bone_mirror.h"

namespace kr {
namespace {

TEST(BoneMirror, SwapsLeftAndRightNames) {
    struct Case { const char* in; const char* out; };
    for (Case c : {Case{"Hand_L", "Hand_R"}, Case{"hand_r", "hand_l"}, Case{"Clavicle_r", "Clavicle_l"},
                   Case{"thigh_l", "thigh_r"}, Case{"L_Foot", "R_Foot"}, Case{"Arm.Left", "Arm.Right"},
                   Case{"LeftArm", "RightArm"}, Case{"ArmRight", "ArmLeft"}, Case{"HandleL", "HandleR"},
                   Case{"FeetR", "FeetL"}, Case{"Chest/Shoulder_L/UpperArm_L", "Chest/Shoulder_R/UpperArm_R"},
                   Case{"UPPER_LEFT", "UPPER_RIGHT"},
                   // No side: unchanged, including words that merely contain the letters.
                   Case{"Spine", "Spine"}, Case{"Ball", "Ball"}, Case{"Leftover", "Leftover"}, Case{"CAR", "CAR"},
                   Case{"neck_01", "neck_01"}, Case{"Ride", "Ride"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MirrorBoneName(c.in), c.out);
        EXPECT_EQ(MirrorBoneName(MirrorBoneName(c.in)), c.in) << "mirroring twice gives the name back";
    }
}

TEST(BoneMirror, RotationsReflectAcrossTheYzPlane) {
    // Reflection M = diag(-1, 1, 1): the mirrored rotation is M R M.
    glm::mat3 m(1.0f);
    // M is its own inverse, and using it on both sides cancels its determinant of -1, so the
    // product is still a proper rotation.
    m[0][0] = -1.0f;
    for (Vec3 euler : {Vec3(30, 0, 0), Vec3(0, 40, 0), Vec3(0, 0, 50), Vec3(10, -70, 25)}) {
        // Packs the angles into one label: (10, -70, 25) reads 24930010.
        SCOPED_TRACE(euler.x + euler.y * 1000 + euler.z * 1e6);
        Quat q = EulerToQuat(euler);
        glm::mat3 expected = m * glm::mat3_cast(q) * m;
        glm::mat3 got = glm::mat3_cast(MirrorRotation(q));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(got[c][r], expected[c][r], 1e-5f);
    }
    EXPECT_EQ(MirrorPosition(Vec3(1, 2, 3)), Vec3(-1, 2, 3));
}

}  // namespace
}  // namespace kr
