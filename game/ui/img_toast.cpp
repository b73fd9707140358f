/*
 * Queues short messages and turns them into animated objects cloned from a template. CreateToast
 * stores the times and the message, Fly takes the front message and instantiates the template
 * under the toast container, and Init hands over to Animate, which chains move, fade, a short wait
 * and destruction through tween callbacks. The queue and both times are static, so toasts share
 * them.
 */
#include "game/ui/img_toast.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/static_state.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween.h"
#include "game/ui/ui_templates.h"
#include "game/ui/view_stack.h"

namespace kr {

KR_REGISTER_COMPONENT(ImgToast);

std::deque<std::string>& ImgToast::mMessages() {
    static std::deque<std::string> messages;
    return messages;
}

namespace {
// Statics outlive an engine shutdown within one process, so waiting messages and the last caller's
// times are put back to the defaults here.
const bool kResets = StaticState::ResetOnShutdown([] {
    ImgToast::mMessages().clear();
    ImgToast::animTimeMove = 1.5f;
    ImgToast::animTimeFade = 0.5f;
});
}  // namespace

void ImgToast::VisitFields(FieldVisitor& f) {
    f.Field("endPos", endPos);
    f.Field("txtMsg", txtMsg);
    f.Field("imgMsg", imgMsg);
}

void ImgToast::CreateToast(const std::string& msg, float time, float fade) {
    if (msg.empty()) return;
    auto& queue = mMessages();
    // Only waiting messages are compared. Fly has already removed the text of a toast on screen,
    // so the same text can appear again.
    for (const std::string& m : queue)
        if (m == msg) return;
    animTimeMove = time;
    animTimeFade = fade;
    queue.push_back(msg);
    Fly();
}

void ImgToast::Fly() {
    auto& queue = mMessages();
    if (queue.empty()) return;
    Transform* parent = nullptr;
    if (ViewStack* stack = ViewStack::Instance())
        parent = stack->PanelParent(PanelLevel::TOAST);
    else if (GameObject* root = GameObject::FindWithTag("PanelRoot"))
        parent = root->transform();
    if (!parent) {
        queue.pop_front();  // no container: the message is dropped silently
        return;
    }
    std::string message = queue.front();
    // Popped before instantiating, so a template that cannot be loaded does not leave its message
    // at the front of the queue.
    queue.pop_front();
    GameObject* t = UiTemplates::Load(TEMPLATE);
    GameObject* g = t ? Instantiate(t, parent) : nullptr;
    ImgToast* toast = g ? g->GetComponent<ImgToast>() : nullptr;
    if (!toast) {
        if (g) Object::Destroy(g);
        return;
    }
    // Zero leaves the stored times alone, so those of the latest CreateToast apply.
    toast->Init(message, 0, 0);
}

void ImgToast::Init(const std::string& msg, float timeMove, float timeFade) {
    txtMessage = msg;
    if (ui::Text* t = txtMsg.get()) t->text = msg;
    if (timeMove != 0) animTimeMove = timeMove;
    if (timeFade != 0) animTimeFade = timeFade;
    Animate();
}

void ImgToast::Animate() {
    ui::Image* img = imgMsg.get();
    if (!img) return;
    // The callbacks run later, when the toast may be gone, so they hold handles and check them
    // instead of using this.
    Handle<ImgToast> self(this);
    ui::Tween::AnchoredPosition(ui::EnsureRectTransform(img->gameObject()), endPos, animTimeMove)
        .SetUnscaled()
        .SetEase(ui::Ease::QuadOut)
        .OnComplete([self] {
            ImgToast* toast = self.get();
            if (!toast) return;
            // animTimeFade is read when the move ends, so a CreateToast made meanwhile also
            // changes this toast's fade.
            if (ui::Text* t = toast->txtMsg.get()) ui::Tween::Fade(t, 0.0f, animTimeFade).SetUnscaled();
            ui::Image* image = toast->imgMsg.get();
            if (!image) return;
            ui::Tween::Fade(image, 0.0f, animTimeFade).SetUnscaled().OnComplete([self] {
                ImgToast* toast = self.get();
                if (!toast) return;
                // The short wait runs on unscaled time too: a paused game still clears toasts.
                Handle<GameObject> obj(toast->gameObject());
                ui::Tween::Float(0.0f, 1.0f, 0.01f, [](float) {}, toast->gameObject()).SetUnscaled().OnComplete([obj] {
                    if (GameObject* g = obj.get()) Object::Destroy(g);
                    if (!mMessages().empty()) Fly();
                });
            });
        });
}

}  // namespace kr
