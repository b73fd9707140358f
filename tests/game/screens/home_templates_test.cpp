// The screens' templates load without a single error line: every named element is where
// its view looks for it, and every button is one of its screen's actions.
#include "engine/core/log.h"
#include "game/screens/layer_pause.h"
#include "game/screens/layer_setting.h"
#include "game/screens/page_home.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

class HomeScreenTemplates : public HomeScreensTest {};

TEST_F(HomeScreenTemplates, EachScreenIsMadeAndShownCleanly) {
    LoadScene();
    LogCapture log;
    KVL7::PageHomePresenter::Instance()->HidePanel();
    KVL7::LayerSettingPresenter::Instance()->ShowPanel();
    KVL7::LayerSettingPresenter::Instance()->HidePanel();
    KVL7::LayerPausePresenter::Instance()->ShowPanel();
    KVL7::LayerPausePresenter::Instance()->HidePanel();
    KVL7::PageHomePresenter::Instance()->ShowPanel();
    Frames(2);
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace kr::test
