/*
 * Turns a followed transform and a power value into a label that moves. Setup has to run before
 * Start, which reads both just once: text and start point are then fixed, so the number does not
 * follow a target that moves on. Update derives the height from the elapsed time alone.
 */
#include "game/ui/widget_power.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kr {

KR_REGISTER_COMPONENT(WidgetPower);

void WidgetPower::Setup(Transform* followed, int powerValue) {
    target = followed;
    power = -powerValue;
}

float WidgetPower::RiseAt(float t) {
    // Past RISE_TIME the clamp gives the hold. At t = 0.5, u is -0.5 and the rise is 100 x (-0.125
    // + 1) = 87.5.
    t = std::clamp(t, 0.0f, RISE_TIME);
    float u = t - 1.0f;
    return RISE * (u * u * u + 1.0f);
}

void WidgetPower::Start() {
    if (ui::Text* t = txtPower.get()) t->text = std::to_string(power);
    _rectTransform = ui::EnsureRectTransform(gameObject());
    ui::RectTransform* rt = _rectTransform.get();
    Transform* followed = target.get();
    Camera* cam = Camera::main();
    Transform* parent = transform()->parent();
    ui::RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    if (followed && cam && parentRect) {
        Vec3 screen = cam->WorldToScreenPoint(followed->position());
        // The anchor is set first, since anchoredPosition is measured from it.
        rt->SetAnchor({0, 0});
        rt->anchoredPosition = parentRect->ScreenToChildAnchored({screen.x, screen.y});
    }
    startPos = Vec3(rt->anchoredPosition, 0.0f);
}

void WidgetPower::Update() {
    currentTime += Time::deltaTime();
    if (currentTime >= LIFE_TIME) {
        Object::Destroy(gameObject());
        return;
    }
    // Rises for a second, then holds at the top.
    if (ui::RectTransform* rt = _rectTransform.get()) rt->anchoredPosition = Vec2(startPos.x, startPos.y + RiseAt(currentTime));
}

}  // namespace kr
