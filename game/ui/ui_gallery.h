#pragma once
// The UI gallery: a page with a title bar, buttons, a press-motion button, a slider and an
// input field; a layer over it; toasts and the coin and diamond fly-ins. It is the scene
// "UIGallery" (kickrider --scene UIGallery), where the framework can be tried with the
// mouse and screenshot-tested.
#include "engine/ui/slider.h"
#include "game/ui/view_mono.h"
#include "game/ui/view_presenter_mono.h"

#include "engine/ui/slider.h"

namespace KVL7 {

KR_ACTIONS(PageGalleryAction, btnLayer, btnToast, btnCoins, btnDiamonds, btnPress)
KR_ACTIONS(LayerGalleryAction, btnToast, btnClose)

class PageGalleryPresenter;
class PageGallery final : public kr::ViewMono<PageGalleryPresenter, PageGalleryAction> {
    KR_VIEW(KVL7, PageGallery)

public:
    void InitPanel() override;
    // Shows the slider's value in "txtVolume".
    void ShowVolume(float value);
    kr::ui::Slider* slider() const { return mSlider.get(); }

private:
    kr::Handle<kr::ui::Slider> mSlider;
};

class PageGalleryPresenter final : public kr::ViewPresenterMono<PageGalleryPresenter, PageGallery, PageGalleryAction> {
    KR_PRESENTER(KVL7, PageGalleryPresenter)

public:
    static constexpr int COIN_REWARD = 100;
    static constexpr int DIAMOND_REWARD = 20;

    int presses = 0;  // how often the press-motion button acted
    void InitPanel() override;
    void Execute(PageGalleryAction action, kr::Object* sender) override;
};

class LayerGalleryPresenter;
class LayerGallery final : public kr::ViewMono<LayerGalleryPresenter, LayerGalleryAction> {
    KR_VIEW(KVL7, LayerGallery)

public:
    void InitPanel() override;
};

class LayerGalleryPresenter final
    : public kr::ViewPresenterMono<LayerGalleryPresenter, LayerGallery, LayerGalleryAction> {
    KR_PRESENTER(KVL7, LayerGalleryPresenter)

public:
    void Execute(LayerGalleryAction action, kr::Object* sender) override;
};

// Opens the gallery page when the scene starts (screens are made once every scene object
// is awake); with showcase also the layer, a toast and a coin fly-in, as the screenshot
// shows them.
class UiGalleryStarter final : public kr::Component {
    KR_COMPONENT(UiGalleryStarter)

public:
    bool showcase = true;
    void Start() override;
    void Update() override;
    void VisitFields(kr::FieldVisitor& f) override { f.Field("showcase", showcase); }

private:
    int mFramesToShowcase = 0;
};

// Builds the gallery's scene objects: canvas, view stack with its four containers, event
// bus, camera and the starter.
void BuildUiGalleryScene(bool showcase);

}  // namespace KVL7
