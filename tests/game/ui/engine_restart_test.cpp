// The UI's static state goes with the engine: installed tutorial hooks (which reach into
// whoever installed them) and the toasts' shared timing.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/ui/img_toast.h"
#include "game/ui/tutorial_gate.h"

namespace kr {
namespace {

TEST(UiEngineRestart, TutorialHooksAndToastTimingAreReset) {
    Engine::Init({});
    bool forced = true;
    TutorialGate::Install({[&] { return forced; }, {}, {}});
    ImgToast::animTimeMove = 0.1f;
    ImgToast::animTimeFade = 0.2f;
    ASSERT_TRUE(TutorialGate::HasTutorialForce());
    Engine::Shutdown();
    EXPECT_FALSE(TutorialGate::HasTutorialForce());
    EXPECT_EQ(ImgToast::animTimeMove, 1.5f);
    EXPECT_EQ(ImgToast::animTimeFade, 0.5f);
}

}  // namespace
}  // namespace kr
