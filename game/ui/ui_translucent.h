#pragma once
// UITranslucent: switches the blur source of every translucent background below it
// (inactive ones included) when UI_BLUE_CAMERA_CHANGE is sent with a new source.
#include <any>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr::ui {
class TranslucentImage;
}

namespace kr {

class UITranslucent final : public Component {
    KR_COMPONENT(UITranslucent)

public:
    std::vector<Handle<ui::TranslucentImage>> mBlueImage;

    UITranslucent() = default;
    UITranslucent(const UITranslucent& o) : Component(o) {}

    // source: a Camera* (the new blur source) or a TexturePtr (a captured picture); an
    // empty value changes nothing.
    void ChangeCamera(const std::any& source);

    void Awake() override;
};

}  // namespace kr
