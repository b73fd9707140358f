#pragma once
// Welcome: the boot scene's loading screen. It readies what the main scene needs (the
// garage's item icons), shows a loading bar and loads "SceneTest" in the background with
// its activation held back. The bar does not follow the real load: it climbs 2 percent a
// frame to 92, then shows 100 and lets the main scene in once the data is ready, however
// long the engine still takes to read it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class AsyncOperation;
namespace ui {
class Slider;
class Text;
}  // namespace ui

class Welcome final : public Component {
    KR_COMPONENT(Welcome)

public:
    // The frame rate a desktop player gets when the display does not tell its own.
    static constexpr int DESKTOP_FRAME_RATE = 60;

    Handle<ui::Slider> loadingBar;  // 0 to 1
    Handle<ui::Text> labelProgress;
    std::shared_ptr<AsyncOperation> async;
    int fakeNum = 0;  // the shown percentage
    bool finishedLoadData = false;

    Welcome() = default;
    Welcome(const Welcome& o) : Component(o), loadingBar(o.loadingBar), labelProgress(o.labelProgress) {}

    // The label becomes "<progress>%", the bar progress / 100.
    void RefreshProgress(int progress);
    // Readies the data the main scene needs, then sets finishedLoadData.
    void LoadDataAsync();

    void Awake() override;
    void Start() override;
    void VisitFields(FieldVisitor& f) override;

    // The frame rate the game runs at on this machine: the display's refresh rate.
    static int DesktopFrameRate();

private:
    Routine LoadScene();
};

}  // namespace kr
