#include "engine/physics/box_touch.h"

#include <algorithm>
#include <cmath>

namespace kr {
namespace {

// A contact test's distance may be this far out; a gap wider than the tolerance by this
// much is beyond doubt.
constexpr btScalar kGapSlack = 1e-3f;
// Edge pairs this close to parallel give no usable axis for a gap.
constexpr btScalar kThinAxis2 = 1e-6f;
// Below this, the rounding of the inner boxes is no wider than the test's own error.
constexpr btScalar kLeastMargins = 1e-3f;

// The two boxes in A's frame: B's axes as rows of r (r[i][j] = A axis i . B axis j) and
// the centre offset t.
struct Frame {
    btScalar r[3][3], abs[3][3], t[3];
};

Frame Relative(const btTransform& a, const btTransform& b) {
    Frame f;
    const btMatrix3x3& ba = a.getBasis();
    const btMatrix3x3& bb = b.getBasis();
    const btVector3 d = b.getOrigin() - a.getOrigin();
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = ba.getColumn(i);
        f.t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            f.r[i][j] = ai.dot(bb.getColumn(j));
            f.abs[i][j] = std::abs(f.r[i][j]);
        }
    }
    return f;
}

// Over the 15 axes of two boxes with half sizes ha and hb: whether any of them separates
// them, and the widest gap along a unit axis (thin cross axes left out of the gap).
struct Axes {
    bool separated = false;
    btScalar widestGap = -BT_LARGE_FLOAT;
};

Axes Separation(const Frame& f, const btVector3& ha, const btVector3& hb) {
    Axes out;
    auto axis = [&](btScalar d, btScalar reach, btScalar length) {
        if (d > reach) out.separated = true;
        if (length > 0) out.widestGap = std::max(out.widestGap, (d - reach) / length);
    };
    for (int i = 0; i < 3; ++i)
        axis(std::abs(f.t[i]), ha[i] + hb[0] * f.abs[i][0] + hb[1] * f.abs[i][1] + hb[2] * f.abs[i][2], 1);
    for (int j = 0; j < 3; ++j)
        axis(std::abs(f.t[0] * f.r[0][j] + f.t[1] * f.r[1][j] + f.t[2] * f.r[2][j]),
             ha[0] * f.abs[0][j] + ha[1] * f.abs[1][j] + ha[2] * f.abs[2][j] + hb[j], 1);
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar length2 = btScalar(1) - f.r[i][j] * f.r[i][j];
            const btScalar reach =
                ha[i1] * f.abs[i2][j] + ha[i2] * f.abs[i1][j] + hb[j1] * f.abs[i][j2] + hb[j2] * f.abs[i][j1];
            axis(std::abs(f.t[i2] * f.r[i1][j] - f.t[i1] * f.r[i2][j]), reach,
                 length2 > kThinAxis2 ? std::sqrt(length2) : 0);
        }
    }
    return out;
}

}  // namespace

BoxTouch ClassifyBoxes(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                       btScalar tolerance) {
    const Frame f = Relative(poseA, poseB);
    if (Separation(f, a.getHalfExtentsWithMargin(), b.getHalfExtentsWithMargin()).widestGap > tolerance + kGapSlack)
        return BoxTouch::Apart;
    if (a.getMargin() + b.getMargin() >= kLeastMargins &&
        !Separation(f, a.getHalfExtentsWithoutMargin(), b.getHalfExtentsWithoutMargin()).separated)
        return BoxTouch::Touching;
    return BoxTouch::Unsure;
}

}  // namespace kr
