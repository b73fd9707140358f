/*
 * Scrolls a texture by rewriting its material's offset every frame. Start picks the material and
 * the starting values, or disables the component when there is no texture to move. Update then
 * either recomputes the offset from elapsed time or adds to the last one, and wraps the result.
 */
#include "game/race/road/offset_texture.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace kr {

KR_REGISTER_COMPONENT(OffsetTexture);

namespace {

float Wrap01(float v) {
    const float w = v - std::floor(v);
    // For a tiny negative v the subtraction rounds to exactly 1, which is folded to 0 to keep the
    // range [0, 1).
    return w >= 1.0f ? 0.0f : w;
}

}  // namespace

void OffsetTexture::Start() {
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (r) {
        if (sharedMaterial) {
            mMaterial = r->sharedMaterial();
        } else {
            r->material();  // makes this renderer's own copy
            mMaterial = r->sharedMaterial();
        }
    }
    // Without a textured material there is nothing to scroll.
    if (!r || !mMaterial || !mMaterial->mainTexture) {
        mMaterial.reset();
        setEnabled(false);
        return;
    }
    mRenderer = r;
    mStartTime = Time::time();
    mOffset = mMaterial->GetTextureOffset("_MainTex");
}

void OffsetTexture::Update() {
    MeshRenderer* r = mRenderer.get();
    if (!r || !mMaterial || !r->isActiveAndEnabled()) return;
    const Vec2 speed{SpeedX, SpeedY};
    if (sharedMaterial) {
        // Computed afresh rather than added up: SpeedY 0.004 after 10 seconds gives 0.004 * 600 =
        // 2.4, wrapped to 0.4.
        mOffset = speed * ((Time::time() - mStartTime) * 60.0f);
    } else {
        mOffset += speed * (Time::deltaTime() * 60.0f);
    }
    mOffset = {Wrap01(mOffset.x), Wrap01(mOffset.y)};
    mMaterial->SetTextureOffset("_MainTex", mOffset);
}

void OffsetTexture::VisitFields(FieldVisitor& f) {
    f.Field("SpeedX", SpeedX);
    f.Field("SpeedY", SpeedY);
    f.Field("sharedMaterial", sharedMaterial);
}

}  // namespace kr
