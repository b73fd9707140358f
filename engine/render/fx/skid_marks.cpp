/*
 * Keeps tyre marks as cross-sections in a fixed ring and turns joined pairs into quads.
 * AddSkidMark fills the next slot and links it to the caller's previous index; Build later follows
 * those links, using serial numbers to notice a slot that was overwritten since. Enabled
 * components sit in a shared registry, and adding or clearing marks raises the version so a reader
 * can tell when to build again.
 */
#include "engine/render/fx/skid_marks.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/render/fx/fx_pass.h"

namespace kr {

KR_REGISTER_COMPONENT(SkidMarks);

namespace {
std::vector<SkidMarks*>& Registry() {
    static std::vector<SkidMarks*> all;
    return all;
}

// A near-zero normal cannot be divided by its length, so world up takes its place.
Vec3 SafeNormal(const Vec3& n) {
    const float len = glm::length(n);
    return len > 1e-6f ? n / len : kVec3Up;
}
}  // namespace

// Copies the settings but neither the marks nor the registry entry; the copy's ring is made by its
// own Clear.
SkidMarks::SkidMarks(const SkidMarks& other)
    : Component(other), markWidth(other.markWidth), groundOffset(other.groundOffset), color(other.color),
      mMaxMarks(other.mMaxMarks) {}

SkidMarks::~SkidMarks() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SkidMarks*>& SkidMarks::All() { return Registry(); }

void SkidMarks::Awake() { Clear(); }

void SkidMarks::OnEnable() {
    FxPass::EnsureRegistered();
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SkidMarks::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SkidMarks::setMaxMarks(int n) {
    // One joined pair needs two sections, hence the minimum.
    mMaxMarks = std::max(2, n);
    Clear();
}

void SkidMarks::Clear() {
    // A default Section has serial 0, which marks a slot as unfilled. mSerial is not restarted
    // here, so numbering carries on across clears.
    mSections.assign(static_cast<size_t>(mMaxMarks), Section{});
    mNext = 0;
    mCount = 0;
    ++mVersion;
}

int SkidMarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
    // mSections is empty until Clear has run once, so the ring is made here if needed.
    if (static_cast<int>(mSections.size()) != mMaxMarks) Clear();
    const int index = mNext;
    mNext = (mNext + 1) % mMaxMarks;
    mCount = std::min(mCount + 1, mMaxMarks);

    Section& s = mSections[index];
    s.position = pos;
    s.normal = SafeNormal(normal);
    s.intensity = Clamp01(intensity);
    s.serial = ++mSerial;
    s.lastIndex = -1;
    const Vec3 lift = s.normal * groundOffset;
    const float half = markWidth * 0.5f;

    // The join needs a filled slot other than the one being written; once the ring has wrapped,
    // lastIndex can equal index.
    if (lastIndex >= 0 && lastIndex < mMaxMarks && lastIndex != index && mSections[lastIndex].serial != 0) {
        Section& last = mSections[lastIndex];
        const Vec3 dir = pos - last.position;
        // The normal crossed with the travel gives the sideways axis: up (0,1,0) and travel
        // (0,0,1) give (1,0,0), so a 0.3 wide mark reaches 0.15 to each side. With no sideways
        // axis, as when pos has not moved, the section stays unjoined.
        Vec3 side = glm::cross(s.normal, dir);
        const float len = glm::length(side);
        if (len > 1e-6f) {
            side /= len;
            s.lastIndex = lastIndex;
            s.lastSerial = last.serial;
            s.left = pos - side * half + lift;
            s.right = pos + side * half + lift;
            // A strip's first section had no direction yet: give it this one.
            if (last.lastIndex < 0) {
                const Vec3 lastLift = last.normal * groundOffset;
                last.left = last.position - side * half + lastLift;
                last.right = last.position + side * half + lastLift;
            }
        }
    }
    if (s.lastIndex < 0) {
        // Until it is joined, a section lies across the x axis.
        s.left = pos - kVec3Right * half + lift;
        s.right = pos + kVec3Right * half + lift;
    }
    ++mVersion;
    return index;
}

void SkidMarks::Build(FxMesh& out) const {
    for (const Section& s : mSections) {
        if (s.serial == 0 || s.lastIndex < 0) continue;
        const Section& last = mSections[s.lastIndex];
        if (last.serial != s.lastSerial) continue;  // the section it joined was reused
        Color a = color, b = color;
        // Opacity runs from one section to the next: a colour alpha of 0.8 with intensities 0.5
        // and 1 goes from 0.4 to 0.8.
        a.a *= last.intensity;
        b.a *= s.intensity;
        const Vec3 p[4] = {last.left, last.right, s.right, s.left};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const Color c[4] = {a, a, b, b};
        out.AddQuad(p, uv, c);
    }
}

void SkidMarks::VisitFields(FieldVisitor& f) {
    int n = mMaxMarks;
    f.Field("maxMarks", n);
    // Resizing clears the marks, so it is done only when the value differs.
    if (n != mMaxMarks) setMaxMarks(n);
    f.Field("markWidth", markWidth);
    f.Field("groundOffset", groundOffset);
    f.Field("color", color);
}

}  // namespace kr
