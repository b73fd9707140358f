#pragma once
// OffsetTexture: scrolls the "_MainTex" offset of its renderer's material (water under
// the bridge, for instance). With sharedMaterial every renderer of that material scrolls
// together, from the time this component started; otherwise only this renderer's own copy
// moves. Speeds are texture repeats per 60 frames' worth of seconds.
//   {"type": "OffsetTexture", "SpeedX": 0, "SpeedY": 0.004, "sharedMaterial": true}
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class Material;
class MeshRenderer;

class OffsetTexture final : public Component {
    KR_COMPONENT(OffsetTexture)
public:
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;
    bool sharedMaterial = true;

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& f) override;

private:
    Handle<MeshRenderer> mRenderer;
    std::shared_ptr<Material> mMaterial;
    float mStartTime = 0.0f;
    Vec2 mOffset{0, 0};
};

}  // namespace kr
