#pragma once
// ImgToast: the one way to show a short message. CreateToast(message, 1.5, 0.5) flies a
// toast from the template "ImgToast_KVL7" into the view stack's toast container (or the
// "PanelRoot" object): its image moves to endPos over animTimeMove seconds, then text and
// image fade out over animTimeFade seconds and the toast destroys itself. Everything runs
// on unscaled time, so toasts move while the game is paused. Toasts created in quick
// succession are on screen together; a message already waiting in the queue is not queued
// twice.
#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr::ui {
class Text;
class Image;
}  // namespace kr::ui

namespace kr {

class ImgToast final : public Component {
    KR_COMPONENT(ImgToast)

public:
    static constexpr const char* TEMPLATE = "ImgToast_KVL7";

    Vec2 endPos{0, 300};
    Handle<ui::Text> txtMsg;
    Handle<ui::Image> imgMsg;
    std::string txtMessage;

    // Shared by every toast for the life of the application.
    static inline float animTimeMove = 1.5f;
    static inline float animTimeFade = 0.5f;
    static std::deque<std::string>& mMessages();

    ImgToast() = default;
    ImgToast(const ImgToast& o) : Component(o), endPos(o.endPos), txtMsg(o.txtMsg), imgMsg(o.imgMsg) {}

    static void CreateToast(const std::string& msg, float time, float fade);
    void Init(const std::string& msg, float timeMove, float timeFade);

    void VisitFields(FieldVisitor& f) override;

private:
    static void Fly();
    void Animate();
};

}  // namespace kr
