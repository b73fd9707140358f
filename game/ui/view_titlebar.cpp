/*
 * Copies the wallet totals from GameSettings into three text fields, once at Start and again
 * whenever the message bus reports a change.
 */
#include "game/ui/view_titlebar.h"

#include "engine/ui/text.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"

namespace kr {

KR_REGISTER_COMPONENT(ViewTitlebar);

void ViewTitlebar::VisitFields(FieldVisitor& f) {
    f.Field("txtCoin", txtCoin);
    f.Field("txtDiamond", txtDiamond);
    f.Field("txtPower", txtPower);
}

void ViewTitlebar::Start() {
    // Runs before the bus is looked up, so the totals appear even in a scene without one.
    Refresh();
    if (MVCMsgController* bus = MVCMsgController::Instance()) {
        // Handlers outlive their owners on the bus: a title bar that is gone is skipped.
        Handle<ViewTitlebar> self(this);
        bus->RegisterEvent(
            EventID::KVL7_UPDATE_HOME_TOP,
            MVCMsgController::EventHandler([self] {
                if (ViewTitlebar* t = self.get()) t->Refresh();
            }),
            true);
    }
}

void ViewTitlebar::Refresh() {
    // Each field is checked by itself, so an unset one does not stop the others.
    if (ui::Text* t = txtCoin.get()) t->text = GameSettings::CountCoinStr();
    if (ui::Text* t = txtDiamond.get()) t->text = GameSettings::CountDiamondStr();
    if (ui::Text* t = txtPower.get()) t->text = GameSettings::CountPowerStr();
}

}  // namespace kr
