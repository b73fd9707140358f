/*
 * Hands a sprite and its fill settings to the 2D renderer, and reads or writes them through a
 * field visitor with enums as names. The sprite pointer and its reference string are a pair, so
 * both setters write both. Draw does no slicing or filling itself: it copies the fields into a
 * draw record for the UI renderer.
 */
#include "engine/ui/image.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_ref.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(Image);

namespace {

// Passes the current name through the visitor and looks up what comes back, so a visitor that
// leaves the string alone gets the same value again. An unmatched name leaves value as it was.
template <typename E, size_t N>
void EnumField(FieldVisitor& f, const char* field, E& value, const char* const (&names)[N]) {
    std::string s = names[static_cast<int>(value)];
    f.Field(field, s);
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) {
            value = static_cast<E>(i);
            return;
        }
    Log::Error("Image.{}: unknown value \"{}\"", field, s);
}

// Indexed by enumerator value here and in EnumField, so entries must stay in the order of their
// enum.
constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
constexpr const char* kMethods[] = {"Horizontal", "Vertical", "Radial360"};
constexpr const char* kOrigins[] = {"Left", "Right", "Bottom", "Top"};

}  // namespace

const char* ToString(ImageType t) { return kTypes[static_cast<int>(t)]; }
const char* ToString(FillMethod m) { return kMethods[static_cast<int>(m)]; }
const char* ToString(FillOrigin o) { return kOrigins[static_cast<int>(o)]; }

void Image::setSprite(SpritePtr s) {
    mSprite = std::move(s);
    mSpriteRef = mSprite ? mSprite->name() : std::string();
}

bool Image::SetSpriteRef(const std::string& ref) {
    // Kept even when the lookup fails, so VisitFields still hands out the name that was asked for.
    mSpriteRef = ref;
    mSprite = SpriteLibrary::Resolve(ref);
    return mSprite != nullptr || ref.empty();
}

void Image::setFillAmount(float a) { fillAmount = Clamp01(a); }

void Image::SetNativeSize() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !mSprite) return;
    rt->SetSize({mSprite->width(), mSprite->height()});
}

void Image::Draw(UiDrawContext& ctx, const UiRect& r) {
    const Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0.0f) return;
    const UiDrawRect d = ToDrawRect(r, ctx.screenHeight);
    ui2d::SpriteDraw draw;
    draw.sprite = mSprite.get();
    draw.rect = {d.x, d.y, d.w, d.h};
    draw.color = c;
    draw.type = type;
    draw.preserveAspect = preserveAspect;
    draw.fillCenter = fillCenter;
    draw.fillMethod = fillMethod;
    draw.fillOrigin = fillOrigin;
    // fillAmount is public and VisitFields writes it without setFillAmount, so it is clamped again
    // here: 1.5 draws as 1.
    draw.fillAmount = Clamp01(fillAmount);
    draw.fillClockwise = fillClockwise;
    if (type == ImageType::Filled && draw.fillAmount <= 0.0f) return;
    ctx.ui->DrawSprite(draw);
}

void Image::VisitFields(FieldVisitor& f) {
    Graphic::VisitFields(f);
    std::string ref = mSpriteRef;
    f.Field("sprite", ref);
    // Resolves only when the visitor changed the string; a visitor that just reads costs no lookup
    // and leaves the current sprite in place.
    if (ref != mSpriteRef) SetSpriteRef(ref);
    EnumField(f, "imageType", type, kTypes);
    EnumField(f, "fillMethod", fillMethod, kMethods);
    EnumField(f, "fillOrigin", fillOrigin, kOrigins);
    f.Field("fillAmount", fillAmount);
    f.Field("fillClockwise", fillClockwise);
    f.Field("preserveAspect", preserveAspect);
    f.Field("fillCenter", fillCenter);
}

}  // namespace kr::ui
