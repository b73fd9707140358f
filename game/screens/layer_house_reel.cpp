/*
 * Plays a timed showcase of one catalogue item in place of an external video and reports the
 * outcome to UDK. HouseAds::ShowVideo calls Play, which picks the item and builds a stage with its
 * own camera; Update turns the item and counts down, and Finish tears the stage down and sends the
 * callbacks. Both the countdown's end and the close button go through Finish, and mPlaying makes
 * it report once per reel.
 */
#include "game/screens/layer_house_reel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/udk.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerHouseReel);
KR_REGISTER_PRESENTER(KVL7, LayerHouseReelPresenter);

namespace KVL7 {

using namespace kr;

namespace {

// The showcase stands far below the road, out of the race camera's sight; its own camera
// draws over the race while the reel plays.
const Vec3 kStagePosition(0.0f, -600.0f, 0.0f);
constexpr float kStageCameraDepth = 50.0f;
constexpr float kReelFov = 40.0f;

const char* ClassLabel(StoreObject::ClassType c) {
    switch (c) {
        case StoreObject::ClassType::COMMON: return "COMMON";
        case StoreObject::ClassType::RARE: return "RARE";
        case StoreObject::ClassType::EPIC: return "EPIC";
        case StoreObject::ClassType::SPECIAL: return "SPECIAL";
    }
    return "";
}

// The initialiser runs during static initialisation and registers the factory; the bool exists
// only to give that code something to initialise.
[[maybe_unused]] const bool kHouseRegistered = [] {
    UDK::SetHouseFactory([] { return std::make_unique<HouseAds>(); });
    return true;
}();

}  // namespace

// Each call with something to show advances the turn, even if no reel follows. With three
// candidates, successive calls give items 0, 1, 2 and then 0 again.
const StoreObject* LayerHouseReel::NextShowcaseItem() {
    static int turn = 0;
    std::vector<const StoreObject*> items;
    const auto& weapons = WeaponData::datas();
    const auto& motors = MotorData::datas();
    // Walks both catalogues by the same index, so weapons and motors alternate until the shorter
    // list runs out.
    for (size_t i = 0; i < std::max(weapons.size(), motors.size()); ++i) {
        if (i < weapons.size() && weapons[i]->IsLocked()) items.push_back(weapons[i]);
        if (i < motors.size() && motors[i]->IsLocked()) items.push_back(motors[i]);
    }
    if (items.empty()) items.assign(weapons.begin(), weapons.end());
    // Also keeps the modulo below from dividing by zero. Play accepts the null and shows empty
    // texts and a stage without a model.
    if (items.empty()) return nullptr;
    return items[size_t(turn++) % items.size()];
}

void LayerHouseReel::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::REWARD);
    RequireWidgets({"txtItemName", "txtItemClass", "txtCountdown", "imgCountdown", "btnClose"});
}

void LayerHouseReel::Play(const std::string& page) {
    ShowPanel();
    mPage = page;
    mPlaying = true;
    mRemaining = REEL_TIME;
    // The displayed seconds are never negative, so -1 makes the first Update write the countdown.
    mShownSeconds = -1;
    mTurn = 0.0f;
    mItem = NextShowcaseItem();
    UpdateText("txtItemName", mItem ? mItem->name : std::string());
    UpdateText("txtItemClass", mItem ? fmt::format("{} {}", ClassLabel(mItem->classType),
                                                   mItem->objType == StoreObject::ObjectType::MOTOR ? "MOTOR" : "WEAPON")
                                     : std::string());
    BuildStage();
}

void LayerHouseReel::BuildStage() {
    ClearStage();
    GameObject* stage = GameObject::Create("HouseReelStage");
    stage->transform()->setPosition(kStagePosition);
    // The turntable, model and camera all hang under this object, the one that ClearStage
    // destroys.
    mStage = stage;
    GameObject* table = GameObject::Create("Turntable", stage->transform());
    table->transform()->setLocalPosition(Vec3(0));
    mTurntable = table;
    const bool motor = mItem && mItem->objType == StoreObject::ObjectType::MOTOR;
    // Framing size used when no model loads or it has no valid bounds.
    float size = motor ? 2.0f : 1.0f;
    if (mItem) {
        const std::string path = std::string(motor ? "Moto/View/" : "Weapon/View/") + mItem->prefabName;
        if (GameObject* model = InstantiateResource(path, table->transform())) {
            // Turn about the model's middle, whatever its pivot, and frame it by its size.
            Bounds box;
            for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) box.Encapsulate(r->worldBounds());
            if (box.valid()) {
                // Shifts the model so that its bounds' centre lies on the turntable's axis. The
                // 0.2 floor on the size keeps the camera from ending up on top of a tiny model.
                model->transform()->setPosition(model->transform()->position() - (box.center() - table->transform()->position()));
                size = std::max({box.size().x, box.size().y, box.size().z, 0.2f});
            }
        } else {
            Log::Error("house reel: no showcase model \"{}\"", path);
        }
    }
    GameObject* camGo = GameObject::Create("ReelCamera", stage->transform());
    // The item fills about two thirds of the picture's height.
    const float distance = size * 0.5f / std::tan(0.5f * kReelFov * kDeg2Rad) / 0.66f;
    // For size 2 the distance is 1 / tan(20°) / 0.66, about 4.16, which puts the camera about 0.75
    // up. A rise of 0.18 per unit of distance is an angle of about 10 degrees, matched by the tilt
    // below, so the view centres on the item.
    camGo->transform()->setLocalPosition(Vec3(0.0f, distance * 0.18f, -distance));
    camGo->transform()->setLocalEulerAngles(Vec3(10.0f, 0.0f, 0.0f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->depth = kStageCameraDepth;
    cam->fieldOfView = kReelFov;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.06f, 0.09f, 0.2f, 1.0f);
}

// Can be called with no stage standing, as on the first Play or after Finish.
void LayerHouseReel::ClearStage() {
    if (GameObject* s = mStage.get()) Object::Destroy(s);
    mStage.reset();
    mTurntable.reset();
}

void LayerHouseReel::Update() {
    if (!mPlaying) return;
    // Unscaled time keeps the reel running when the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    mRemaining -= dt;
    mTurn = std::fmod(mTurn + TURN_SPEED * dt, 360.0f);
    if (GameObject* t = mTurntable.get()) t->transform()->setLocalEulerAngles(Vec3(0.0f, mTurn, 0.0f));
    // Rounds up, so 4.2 seconds left shows 5 and 0 appears only at the end; the clamp covers a
    // last frame that overshoots.
    const int seconds = std::max(0, int(std::ceil(mRemaining)));
    if (seconds != mShownSeconds) {
        mShownSeconds = seconds;
        UpdateText("txtCountdown", seconds);
    }
    SetImageAmount("imgCountdown", std::max(0.0f, mRemaining / REEL_TIME));
    if (mRemaining <= 0.0f) Finish(true);
}

void LayerHouseReel::Finish(bool rewarded) {
    if (!mPlaying) return;
    // Cleared before anything else, so a second call arriving from the hiding or the callbacks
    // returns at once.
    mPlaying = false;
    ClearStage();
    HidePanel();
    // A copy, because a callback that starts another reel would overwrite mPage before the close
    // is reported.
    const std::string page = mPage;
    UDK* stub = UDK::instance();
    // The reward must come before the close: the daily and diamond layers treat a close with no
    // earlier reward as an abandoned video.
    if (rewarded) stub->OnVideoRewarded(page);
    stub->OnVideoClosed(page);
}

void LayerHouseReel::OnDestroy() {
    // The stage is not a child of the layer, so it has to be destroyed explicitly here.
    ClearStage();
    ScreenView::OnDestroy();
}

void LayerHouseReelPresenter::Execute(LayerHouseReelAction action, Object*) {
    if (action == LayerHouseReelAction::btnClose)
        if (LayerHouseReel* v = typedView()) v->Finish(false);
}

bool HouseAds::HasVideo(const std::string&) { return true; }

void HouseAds::ShowVideo(const std::string& page) {
    LayerHouseReelPresenter* reel = LayerHouseReelPresenter::Instance();
    LayerHouseReel* view = reel ? reel->typedView() : nullptr;
    if (!view) {
        Log::Error("house reel: the reel layer could not be made; the video closes");
        // The close is left for Update rather than sent from here, where the caller is still
        // inside its request to show the video.
        mCloseDue = true;
        mClosePage = page;
        return;
    }
    view->Play(page);
}

void HouseAds::Update(float) {
    if (!mCloseDue) return;
    // Cleared before the call, so that a close handler whose new request also fails can set it
    // again without losing it.
    mCloseDue = false;
    UDK::instance()->OnVideoClosed(mClosePage);
}

}  // namespace KVL7
