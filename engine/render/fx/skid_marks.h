#pragma once
// SkidMarks: tyre marks along the road, kept in a ring of maxMarks sections.
//
// A wheel calls AddSkidMark every frame it slides, passing back the index it got last time
// (-1 when it was not sliding), and stores the returned index:
//   mLastSkid = skids->AddSkidMark(contactPoint, groundNormal, slip, mLastSkid);
// Each section joined to a previous one makes a quad between them; intensity (0..1) is the
// mark's opacity. When the ring is full the oldest sections are reused, so old marks vanish.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/fx/fx_mesh.h"

namespace kr {

class SkidMarks : public Component {
    KR_COMPONENT(SkidMarks)
public:
    struct Section {
        Vec3 position;
        Vec3 normal;
        Vec3 left, right;   // edges of the mark at this section, lifted off the ground
        float intensity = 0.0f;
        int lastIndex = -1;   // the section this one joins, -1 for a strip's start
        uint32_t serial = 0;  // bumps on reuse, so a stale join is not drawn
        uint32_t lastSerial = 0;
    };

    SkidMarks() = default;
    SkidMarks(const SkidMarks& other);
    ~SkidMarks() override;

    // Adds a section and returns its index in the ring. An out-of-range lastIndex starts a
    // new strip.
    int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex);
    void Clear();

    int maxMarks() const { return mMaxMarks; }
    void setMaxMarks(int n);  // clears the marks
    float markWidth = 0.3f;
    float groundOffset = 0.02f;
    Color color{0.08f, 0.08f, 0.08f, 0.8f};

    const std::vector<Section>& sections() const { return mSections; }
    int sectionCount() const { return mCount; }
    // Quads for every joined pair of live sections.
    void Build(FxMesh& out) const;
    // Increments whenever the marks change, so the GL side re-uploads only then.
    uint32_t version() const { return mVersion; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<SkidMarks*>& All();

private:
    int mMaxMarks = 1024;
    std::vector<Section> mSections;
    int mNext = 0;
    int mCount = 0;
    uint32_t mSerial = 0;
    uint32_t mVersion = 0;
};

}  // namespace kr
