/*
 * Solves an arm chain of a jointed figure towards targets and measures the outcome on the bones,
 * not just by the solver's own AimError. The fixture builds the figure and a solver with no clamp;
 * each test changes one setting, such as clamp, weight or pole, and compares the aimed axis before
 * and after. The last test drives a copy of the solver through the AimIK component and whole
 * engine frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/aim_ik.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/game_object.h"
#include "tests/engine/anim/anim_test_support.h"

namespace kr {
namespace {

float Angle(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * kRad2Deg;
}

class AimSolverTest : public animtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fig = BuildJointedFigure();
        aimed = fig.Bone("AimTransform");
        // The chain runs from the chest outwards and ends with the aimed transform.
        solver.SetChain({fig.Bone("Chest"), fig.Bone("UpperArm_R"), fig.Bone("LowerArm_R"), fig.Bone("Hand_R"), aimed});
        solver.clampWeight = 0.0f;
        solver.iterations = 6;
    }
    Vec3 AimAxis() const { return aimed->rotation() * solver.axis; }

    JointedFigure fig;
    Transform* aimed = nullptr;
    AimSolver solver;
};

TEST_F(AimSolverTest, PointsTheAimedAxisAtTheTarget) {
    for (Vec3 target : {Vec3(0.5f, 1.2f, 4.0f), Vec3(3, 2, 1), Vec3(-2, 0.5f, 3), Vec3(0.2f, 3, 0.5f), Vec3(1, 1, -0.5f)}) {
        // Packs the target into one number for the failure message: (3, 2, 1) shows as 321.
        SCOPED_TRACE(target.x * 100 + target.y * 10 + target.z);
        solver.targetPosition = target;
        solver.Solve();
        EXPECT_LT(solver.AimError(), 1.0f);
        EXPECT_LT(Angle(AimAxis(), target - aimed->position()), 1.0f);
    }
}

TEST_F(AimSolverTest, TheClampWeightLimitsTheTurn) {
    Vec3 rest = glm::normalize(AimAxis());
    // A target 135 degrees away from where the animation points.
    Vec3 side = glm::normalize(glm::cross(rest, Vec3(0, 1, 0)));
    // Since side is a unit vector at right angles to rest, this mix lies exactly 135 degrees from
    // rest. That is beyond each limit below, so the clamp decides how far the axis turns.
    Vec3 dir = glm::normalize(glm::cos(135.0f * kDeg2Rad) * rest + glm::sin(135.0f * kDeg2Rad) * side);
    solver.targetPosition = aimed->position() + dir * 20.0f;
    struct Case { float clamp; float maxTurn; };
    // The allowed turn is 180 x (1 - clamp) degrees: 0.75 leaves 45. It counts from the unsolved
    // pose, as the 45 must hold even right after a solve that turned 90.
    for (Case c : {Case{0.5f, 90.0f}, Case{0.75f, 45.0f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.clamp);
        solver.clampWeight = c.clamp;
        solver.Solve();
        EXPECT_NEAR(Angle(AimAxis(), rest), c.maxTurn, 1.0f);
        if (c.maxTurn > 0) {
            EXPECT_GT(glm::dot(AimAxis(), side), 0.0f) << "turned towards the target";
        }
    }
    solver.clampWeight = 0.0f;
    solver.Solve();
    EXPECT_LT(solver.AimError(), 1.0f) << "unclamped, it reaches all the way";
}

TEST_F(AimSolverTest, WeightBlendsAndRestoreUndoes) {
    Quat chest = fig.Bone("Chest")->localRotation();
    Vec3 rest = AimAxis();
    solver.targetPosition = aimed->position() + Vec3(4, 0, 2);
    solver.Solve();
    float full = Angle(AimAxis(), rest);
    solver.weight = 0.5f;
    // No Restore comes between the two solves, so this also needs the second one to start from the
    // animated pose instead of adding to the first.
    solver.Solve();
    float half = Angle(AimAxis(), rest);
    EXPECT_GT(half, full * 0.3f);
    EXPECT_LT(half, full * 0.7f);
    solver.Restore();
    EXPECT_LT(QuatAngle(fig.Bone("Chest")->localRotation(), chest), 1e-3f);
    EXPECT_LT(Angle(AimAxis(), rest), 1e-2f);
}

TEST_F(AimSolverTest, TurnSpreadsAlongTheChain) {
    solver.targetPosition = aimed->position() + Vec3(3, 0, 1);
    solver.Solve();
    for (const char* name : {"Chest", "UpperArm_R", "Hand_R"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(QuatAngle(fig.Bone(name)->localRotation(), kQuatIdentity), 1.0f);
    }
}

TEST_F(AimSolverTest, PoleTwistsTheLastBone) {
    solver.targetPosition = aimed->position() + Vec3(0, 0, 5);
    solver.poleAxis = Vec3(0, 1, 0);
    solver.polePosition = aimed->position() + Vec3(5, 0, 0);
    solver.poleWeight = 1.0f;
    solver.Solve();
    Vec3 pole = aimed->rotation() * solver.poleAxis;
    // The pole lies at right angles to the aim direction, so both can be met at once. A dot
    // product of 0.98 allows about 11 degrees.
    EXPECT_GT(glm::dot(glm::normalize(pole), Vec3(1, 0, 0)), 0.98f);
    EXPECT_LT(solver.AimError(), 1.0f);
}

TEST_F(AimSolverTest, AimIKComponentSolvesEachFrameOnlyWhileEnabled) {
    GameObject* go = fig.root->gameObject();
    auto* aim = go->AddComponent<AimIK>();
    // The component works on its own copy, so the checks below read aim->solver; AimAxis still
    // takes the axis from the fixture's solver, which is equal.
    aim->solver = solver;
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition(Vec3(2, 2, 3));
    aim->solver.target = target->transform();
    Vec3 rest = AimAxis();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_LT(aim->solver.AimError(), 1.0f);
    target->transform()->setPosition(Vec3(-2, 1, 3));
    Engine::Frame(1.0f / 60.0f);
    EXPECT_LT(aim->solver.AimError(), 1.0f);
    aim->setEnabled(false);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_LT(Angle(AimAxis(), rest), 1e-2f) << "disabling gives the pose back";
    // Missing pieces are skipped, not crashed on.
    aim->solver.ClearChain();
    aim->setEnabled(true);
    Engine::Frame(1.0f / 60.0f);
    // The chain is still empty here, so the last frame runs with neither bones nor a target.
    Object::DestroyImmediate(target);
    Engine::Frame(1.0f / 60.0f);
}

}  // namespace
}  // namespace kr
