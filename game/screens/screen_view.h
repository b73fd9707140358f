#pragma once
// ScreenView<Presenter, ActionType>: the view base of the game's screens. A screen lists the
// widgets it names; when it wakes, each one its template lacks is reported once (one error
// line naming the template and the widget) and from then on every keyed operation on it is
// skipped quietly, so the rest of the screen works and the log is not flooded frame after
// frame.
//
//   void InitPanel() override {
//       ScreenView::InitPanel();
//       RequireWidgets({"txtLevel", "imgBlood", "btnPause"});
//   }
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "game/ui/template_report.h"
#include "game/ui/view_mono.h"

namespace KVL7 {

// Whether the view bound a widget of that name (of any kind).
bool HasWidget(const kr::ViewMonoBase& view, const std::string& name);

template <typename Presenter, typename ActionType>
class ScreenView : public kr::ViewMono<Presenter, ActionType> {
    using Base = kr::ViewMono<Presenter, ActionType>;

public:
    // Reports the listed widgets the template lacks; true when none is missing.
    bool RequireWidgets(std::initializer_list<std::string_view> names) {
        bool all = true;
        for (std::string_view n : names) {
            const std::string name(n);
            if (HasWidget(*this, name)) continue;
            all = false;
            mMissing.insert(name);
            kr::TemplateReport::Problem(this->templateName(), name, "missing; the screen goes on without it");
        }
        return all;
    }
    bool Has(const std::string& key) const { return !mMissing.count(key) && HasWidget(*this, key); }

    void SetButtonActive(const std::string& key, bool flag) override {
        if (Quiet(key)) Base::SetButtonActive(key, flag);
    }
    void SetImageActive(const std::string& key, bool flag) override {
        if (Quiet(key)) Base::SetImageActive(key, flag);
    }
    void SetTextActive(const std::string& key, bool flag) override {
        if (Quiet(key)) Base::SetTextActive(key, flag);
    }
    void SetButtonInteractable(const std::string& key, bool flag) override {
        if (Quiet(key)) Base::SetButtonInteractable(key, flag);
    }
    void UpdateText(const std::string& key, const std::string& value) override {
        if (Quiet(key)) Base::UpdateText(key, value);
    }
    template <typename T>
    void UpdateText(const std::string& key, const T& value) {
        UpdateText(key, fmt::format("{}", value));
    }
    void UpdateText(const std::string& key, const char* value) { UpdateText(key, std::string(value ? value : "")); }
    void UpdateImg(const std::string& key, const kr::SpritePtr& sprite) override {
        if (Quiet(key)) Base::UpdateImg(key, sprite);
    }
    void UpdateImg(const std::string& key, const std::string& spriteRef) override {
        if (Quiet(key)) Base::UpdateImg(key, spriteRef);
    }
    void SetImageAmount(const std::string& key, float amount) override {
        if (Quiet(key)) Base::SetImageAmount(key, amount);
    }
    void SetImageAmount(const std::string& key, float amount, float end) override {
        if (Quiet(key)) Base::SetImageAmount(key, amount, end);
    }
    void SetImageWidth(const std::string& key, float width) override {
        if (Quiet(key)) Base::SetImageWidth(key, width);
    }
    void SetModuleActive(const std::string& key, bool flag) {
        if (Quiet(key)) Base::SetModuleActive(key, flag);
    }
    void SetPartActive(const std::string& key, bool flag) {
        if (Quiet(key)) Base::SetPartActive(key, flag);
    }

protected:
    ScreenView() = default;
    ScreenView(const ScreenView& o) : Base(o) {}

    // False for a widget reported missing: the call is skipped without another line.
    bool Quiet(const std::string& key) const { return !mMissing.count(key); }

private:
    std::set<std::string> mMissing;
};

}  // namespace KVL7
