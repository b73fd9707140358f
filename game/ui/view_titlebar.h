#pragma once
// ViewTitlebar: the wallet strip at the top of a screen (coins, diamonds, powers). It
// refreshes when it starts and whenever KVL7_UPDATE_HOME_TOP is sent on the event bus.
#include "engine/core/handle.h"
#include "game/ui/ui_module.h"

namespace kr::ui {
class Text;
}

namespace kr {

class ViewTitlebar final : public UIPart {
    KR_COMPONENT(ViewTitlebar)

public:
    Handle<ui::Text> txtCoin, txtDiamond, txtPower;

    void Refresh();
    void Start() override;
    void VisitFields(FieldVisitor& f) override;
};

}  // namespace kr
