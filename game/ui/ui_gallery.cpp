/*
 * Builds a small scene that exercises the UI framework: a page with a volume slider and buttons, a
 * layer over it, message toasts and reward fly-ins. BuildUiGalleryScene creates the camera,
 * message bus and view stack, then adds the starter, whose Start shows the page. Button presses
 * arrive in the presenters' Execute, which opens the layer, creates toasts or runs FlyReward. In
 * showcase mode the starter also opens the layer and, a few frames later, plays a toast and a coin
 * reward without input.
 */
#include "game/ui/ui_gallery.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/platform_services.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"
#include "game/core/mvc_msg_controller.h"
#include "game/data/game_settings.h"
#include "game/ui/img_toast.h"
#include "game/ui/reward_toast.h"
#include "game/ui/view_stack.h"

// The registration macros paste the type name into a static variable's name and qualify the type
// themselves, so they stand at global scope with the namespace as an argument.
KR_REGISTER_COMPONENT_IN(KVL7, PageGallery);
KR_REGISTER_PRESENTER(KVL7, PageGalleryPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, LayerGallery);
KR_REGISTER_PRESENTER(KVL7, LayerGalleryPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, UiGalleryStarter);

namespace KVL7 {

using namespace kr;

namespace {
// How long the finished counter stays visible after the credit, in unscaled seconds.
constexpr float kRewardHoldSeconds = 1.5f;
}  // namespace

void PageGallery::InitPanel() {
    ViewMono::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::ROOT);
    // The path must match the template's object names. If it is not found, mSlider is not set
    // here, and the presenter leaves the volume text alone when slider() is null.
    if (Transform* s = viewObject()->transform()->Find("moduleVolume/Slider")) mSlider = s->gameObject()->GetComponent<ui::Slider>();
}

// The slider value is taken as a fraction and rounded to the nearest percent: 0.256 shows as 26%.
void PageGallery::ShowVolume(float value) { UpdateText("txtVolume", fmt::format("Volume {}%", std::lround(value * 100))); }

void PageGalleryPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    PageGallery* v = typedView();
    if (!v || !v->slider()) return;
    // The slider keeps this callback, so it captures a handle and does nothing once the page is
    // gone.
    Handle<PageGallery> view(v);
    v->slider()->AddOnValueChanged([view](float value) {
        if (PageGallery* p = view.get()) p->ShowVolume(value);
    });
    // The callback covers later changes only; this call fills in the text for the starting value.
    v->ShowVolume(v->slider()->value());
}

namespace {
// Pays the reward only when its fly-in has ended, lets the title bar refresh, and leaves the
// final count on screen for a moment.
template <typename Presenter>
void FlyReward(int current, int amount, void (*credit)(int)) {
    Presenter* toast = Presenter::Instance();
    if (!toast) return;
    // The end action outlives this call, so it captures the credit function and amount by value
    // and looks the presenter up again instead of keeping the toast pointer.
    toast->ShowPanel(current, amount, [credit, amount] {
        credit(amount);
        // Sent after the credit, so a listener that reads the balance gets the new one.
        if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
        Presenter* t = Presenter::Instance();
        if (!t) return;
        // The tween's value is unused; it serves as a timer that keeps running while the game is
        // paused, and its completion hides the toast.
        ui::Tween::Float(0.0f, 1.0f, kRewardHoldSeconds, [](float) {}, t->gameObject()).SetUnscaled().OnComplete([] {
            if (Presenter* shown = Presenter::Instance()) shown->HidePanel();
        });
    });
}
}  // namespace

void PageGalleryPresenter::Execute(PageGalleryAction action, Object*) {
    switch (action) {
        case PageGalleryAction::btnLayer:
            if (LayerGalleryPresenter* layer = LayerGalleryPresenter::Instance()) layer->ShowPanel();
            break;
        case PageGalleryAction::btnToast: ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f); break;
        case PageGalleryAction::btnCoins:
            // The balance is read before the credit because the counter starts from it: with 500
            // coins and a reward of 200 it would climb from 500 to 700, the balance after the
            // credit.
            FlyReward<ToastCoinsReceivedPresenter>(GameSettings::CountCoin(), COIN_REWARD, &GameSettings::AddCountCoin);
            break;
        case PageGalleryAction::btnDiamonds:
            FlyReward<ToastDiamondReceivedPresenter>(GameSettings::CountDiamond(), DIAMOND_REWARD,
                                                     &GameSettings::AddCountDiamond);
            break;
        case PageGalleryAction::btnPress:
            ++presses;
            // The count is part of the text, so each press makes a different message: "Pressed 1
            // time", then "Pressed 2 times".
            ImgToast::CreateToast(fmt::format("Pressed {} time{}", presses, presses == 1 ? "" : "s"), 1.5f, 0.5f);
            break;
    }
}

void LayerGallery::InitPanel() {
    ViewMono::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::COMMON);
}

void LayerGalleryPresenter::Execute(LayerGalleryAction action, Object*) {
    switch (action) {
        case LayerGalleryAction::btnToast: ImgToast::CreateToast("Not enough Powers!", 1.5f, 0.5f); break;
        case LayerGalleryAction::btnClose: HidePanel(); break;
    }
}

namespace {

// Makes a child stretched over its parent, used for the view stack's containers.
GameObject* Container(const char* name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    ui::EnsureRectTransform(g)->Stretch();
    return g;
}

}  // namespace

void BuildUiGalleryScene(bool showcase) {
    // The gallery keeps its wallet and page.bin where the game does.
    if (!DataDirectory::IsSet()) PlatformServices::Start();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.2f, 0.4f, 1.0f);

    GameObject::Create("MVCMsgController")->AddComponent<MVCMsgController>();

    GameObject* root = GameObject::Create("UIRoot");
    // ImgToast looks for this tag when there is no ViewStack instance.
    root->setTag("PanelRoot");
    root->AddComponent<ui::Canvas>();
    ui::EnsureRectTransform(root);
    auto* stack = root->AddComponent<ViewStack>();
    // These containers must be set before a view is shown, since the stack hands them out as
    // parents by panel level.
    stack->page = Container("Page", root->transform())->transform();
    stack->layer = Container("Layer", root->transform())->transform();
    stack->pop = Container("Pop", root->transform())->transform();
    stack->toast = Container("Toast", root->transform())->transform();
    ui::UiSystem::AttachToEngine();

    // Added last, because its Start shows the page and relies on the stack, containers and message
    // bus made above.
    root->AddComponent<UiGalleryStarter>()->showcase = showcase;
}

void UiGalleryStarter::Start() {
    PageGalleryPresenter* page = PageGalleryPresenter::Instance();
    if (!page) {
        Log::Error("UIGallery: the gallery page could not be made");
        return;
    }
    page->ShowPanel();
    if (!showcase) return;
    if (LayerGalleryPresenter* layer = LayerGalleryPresenter::Instance()) layer->ShowPanel();
    // Counted down by Update: 3 becomes 2, then 1, and the third call reaches 0 and plays the
    // effects.
    mFramesToShowcase = 3;
}

// The first frames after a scene load can be long (templates and the atlas are made then);
// the toast and the fly-in start after them so they play at their own pace.
void UiGalleryStarter::Update() {
    // Once the counter is 0 the first test returns on later frames, so the effects play a single
    // time. Without showcase mode Start does not arm it.
    if (mFramesToShowcase <= 0 || --mFramesToShowcase > 0) return;
    ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f);
    FlyReward<ToastCoinsReceivedPresenter>(GameSettings::CountCoin(), PageGalleryPresenter::COIN_REWARD,
                                           &GameSettings::AddCountCoin);
}

namespace {
// The lambda runs during static initialization, which makes the scene loadable by name; the bool
// exists only to trigger it. A scene loaded this way uses showcase mode.
[[maybe_unused]] const bool kGalleryRegistered = [] {
    SceneManager::RegisterScene("UIGallery", [](Scene&) { BuildUiGalleryScene(true); });
    return true;
}();
}  // namespace

}  // namespace KVL7
