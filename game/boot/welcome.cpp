#include "game/boot/welcome.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/runner_const.h"
#include "game/screens/render_car_texture.h"

namespace kr {

KR_REGISTER_COMPONENT(Welcome);


namespace {
constexpr int kFakeStep = 2;
constexpr int kFakeTop = 90;  // past this the bar shows 100
}  // namespace

int Welcome::DesktopFrameRate() {
    const int hz = Screen::refreshRate();
    return hz > 0 ? hz : DESKTOP_FRAME_RATE;
}

void Welcome::Awake() {
    // A phone saves its battery at 30 frames a second; a desktop player wants every frame the
    // display shows, and the race's steering and hit-stops read better for it.
    Time::setTargetFrameRate(DesktopFrameRate());
    Log::Info("Welcome: {} frames a second", Time::targetFrameRate());
}

void Welcome::Start() {
    RefreshProgress(0);
    LoadDataAsync();
    StartRoutine(LoadScene());
}

void Welcome::RefreshProgress(int progress) {
    if (ui::Text* label = labelProgress.get()) label->text = std::to_string(progress) + "%";
    if (ui::Slider* bar = loadingBar.get()) bar->SetValue(float(progress) / 100.0f);
}

void Welcome::LoadDataAsync() {
    // The garage's icons, so the home page and the store open with them drawn.
    KVL7::LoadItemIcons();
    finishedLoadData = true;
}

Routine Welcome::LoadScene() {
    Log::Info("loadScene ==== 1");
    async = SceneManager::LoadSceneAsync(RunnerConst::SCENE_MAIN);
    async->allowSceneActivation = false;
    Log::Info("loadScene ===2= {}", async->isDone());
    Log::Info("loadScene ==3== {}", async->isDone());
    // The bar moves at the end of each frame, the first one included.
    co_await NextFrame{};
    while (!async->isDone()) {
        if (fakeNum <= kFakeTop) {
            fakeNum += kFakeStep;
            RefreshProgress(fakeNum);
        } else {
            RefreshProgress(100);
            if (async && finishedLoadData) {
                Log::Info("finishedLoadData :{}", finishedLoadData);
                async->allowSceneActivation = true;
            }
        }
        co_await NextFrame{};
    }
    co_await NextFrame{};
}

void Welcome::VisitFields(FieldVisitor& f) {
    f.Field("loadingBar", loadingBar);
    f.Field("labelProgress", labelProgress);
}

}  // namespace kr
