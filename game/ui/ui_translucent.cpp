/*
 * Points a group of translucent images at a new blur source whenever one is announced on the
 * message bus. Awake collects the images and registers the handler, which hands the event's value
 * to ChangeCamera.
 */
#include "game/ui/ui_translucent.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/translucent_image.h"
#include "game/core/mvc_msg_controller.h"

namespace kr {

KR_REGISTER_COMPONENT(UITranslucent);

void UITranslucent::Awake() {
    mBlueImage.clear();
    for (ui::TranslucentImage* img : GetComponentsInChildren<ui::TranslucentImage>(true)) mBlueImage.push_back(img);
    if (MVCMsgController* bus = MVCMsgController::Instance()) {
        // The handler captures a Handle, so an event sent after this component is gone does
        // nothing.
        Handle<UITranslucent> self(this);
        bus->RegisterEvent(
            EventID::UI_BLUE_CAMERA_CHANGE,
            MVCMsgController::ObjEventHandler([self](const std::any& v) {
                if (UITranslucent* t = self.get()) t->ChangeCamera(v);
            }),
            true);
    }
}

void UITranslucent::ChangeCamera(const std::any& source) {
    // any_cast matches the exact stored type; a value of another type fits neither branch.
    if (const auto* cam = std::any_cast<Camera*>(&source)) {
        if (!*cam) return;
        for (auto& h : mBlueImage)
            if (ui::TranslucentImage* img = h.get()) img->SetBlurSource(*cam);
    } else if (const auto* tex = std::any_cast<TexturePtr>(&source)) {
        if (!*tex) return;
        for (auto& h : mBlueImage)
            if (ui::TranslucentImage* img = h.get()) img->SetSourceTexture(*tex);
    }
}

}  // namespace kr
