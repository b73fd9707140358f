#pragma once
// Image: draws a sprite (or a solid rectangle when it has none) in its RectTransform.
//   Simple  the sprite stretched over the rect (preserveAspect fits it, centred)
//   Sliced  nine patches from the sprite's borders; the corners keep their texture pixel
//           size on screen (frames stay crisp at every canvas scale)
//   Filled  part of the sprite: fillAmount (0..1) of it, by fillMethod from fillOrigin
//           (Horizontal: Left/Right, Vertical: Bottom/Top, Radial360: any edge, clockwise
//           or not). Bars and cool-down dials use it.
//
// Template JSON: {"type": "Image", "sprite": "Atlas/CommonAtlas:icon_gold", "color": "#ffffff",
//   "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0.5,
//   "fillClockwise": true, "preserveAspect": false, "fillCenter": true, "raycastTarget": true}
// Sprite references: see sprite_ref.h. Unknown enum names log an error and keep the default.
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/ui2d/ui2d_types.h"
#include "engine/ui/graphic.h"

namespace kr::ui {

using ImageType = ui2d::ImageType;
using FillMethod = ui2d::FillMethod;
using FillOrigin = ui2d::FillOrigin;

class Image final : public Graphic {
    KR_COMPONENT(Image)

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;

    // The sprite drawn; null draws a solid rectangle of the colour.
    const SpritePtr& sprite() const { return mSprite; }
    void setSprite(SpritePtr s);
    // By reference ("Atlas/CommonAtlas:icon_gold"); false (sprite cleared) when not found.
    bool SetSpriteRef(const std::string& ref);
    const std::string& spriteRef() const { return mSpriteRef; }
    void setFillAmount(float a);
    // Sizes the RectTransform to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void Draw(UiDrawContext& ctx, const UiRect& screenRect) override;
    void VisitFields(FieldVisitor& f) override;

private:
    SpritePtr mSprite;
    std::string mSpriteRef;
};

const char* ToString(ImageType t);
const char* ToString(FillMethod m);
const char* ToString(FillOrigin o);

}  // namespace kr::ui
