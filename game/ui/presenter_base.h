#pragma once
// PresenterBase: what every presenter offers whatever its screen: show and hide, and a
// look at its view. ViewPresenterMono (view_presenter_mono.h) is the typed base screens use.
#include <cstdint>

#include "engine/core/component.h"
#include "game/ui/abstract_view_ugui.h"

namespace kr {

class SingleMono : public Component {
protected:
    SingleMono() = default;
    SingleMono(const SingleMono&) = default;
};

class PresenterBase : public SingleMono {
public:
    virtual void ShowPanel() = 0;
    virtual void ShowPanel(int data) = 0;
    virtual void HidePanel() = 0;
    virtual AbstractViewUGUI* view() const = 0;

    bool IsVisible() const;
    PanelLevel panelLevel() const;
    int32_t UserData() const;

protected:
    PresenterBase() = default;
    PresenterBase(const PresenterBase&) = default;
};

}  // namespace kr
