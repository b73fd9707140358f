#include "engine/render/texture_scroller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace kr {

KR_REGISTER_COMPONENT(TextureScroller);

void TextureScroller::Update() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Material& m = r->material();
    Vec2 o = m.GetTextureOffset("_MainTex") + speed * dt;
    // Keep the offset small so float precision never shows after a long run.
    o.x -= std::floor(o.x);
    o.y -= std::floor(o.y);
    m.SetTextureOffset("_MainTex", o);
}

void TextureScroller::VisitFields(FieldVisitor& f) {
    f.Field("speed", speed);
    f.Field("unscaledTime", unscaledTime);
}

}  // namespace kr
