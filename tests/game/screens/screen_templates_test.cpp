// Every UI template the game ships loads in the full game without an error line, and every
// race screen made from its template in the race scene finds all the widgets it names.
#include <filesystem>

#include "game/screens/layer_house_reel.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_challenge.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"
#include "game/screens/layer_revive.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/ui_templates.h"
#include "tests/game/screens/screens_fixture.h"

namespace kr::test {
namespace {

using ScreenTemplates = ScreensTest;

TEST_F(ScreenTemplates, EveryShippedTemplateLoadsAndEveryRaceScreenBindsCleanly) {
    ASSERT_TRUE(LoadRace(0));
    // The capture begins after the race has loaded, so the error count at the end covers the
    // template loads and the screens shown below.
    LogCapture log;
    const std::filesystem::path ui = std::filesystem::path(KR_ASSETS_DIR) / "resources" / "UI";
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (entry.path().extension() != ".json") continue;
        // A template's name is its path under UI without the extension, so UI/Sub/Item.json is
        // loaded as "Sub/Item".
        const std::string name = std::filesystem::relative(entry.path(), ui).replace_extension().string();
        SCOPED_TRACE(name);
        EXPECT_NE(UiTemplates::Load(name), nullptr);
        ++loaded;
    }
    // Without this lower bound, a directory with no templates in it would pass, since the loop
    // would check nothing.
    EXPECT_GE(loaded, 16);
    for (const char* presenter :
         {"KVL7.LayerRacingPresenter", "KVL7.LayerResultNormalSuccessPresenter", "KVL7.LayerResultNormalFailedPresenter",
          "KVL7.LayerResultChallengeSuccessPresenter", "KVL7.LayerResultChallengeFailedPresenter",
          "KVL7.LayerRevivePresenter", "KVL7.LayerHouseReelPresenter"}) {
        SCOPED_TRACE(presenter);
        const PresenterClass* cls = PresenterRegistry::Find(presenter);
        ASSERT_NE(cls, nullptr);
        PresenterBase* p = cls->instance();
        ASSERT_NE(p, nullptr);
        p->ShowPanel();
        // The screen stays up for two frames, so error lines from its per-frame work land in the
        // log as well, not just those from showing it.
        Frames(2);
        p->HidePanel();
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    // The count above already fails the test; this loop adds the text of each error line, so the
    // output says what went wrong.
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace kr::test
