// Staged garage scenes for --scene, to look at and screenshot what the garage draws:
//   GarageIcons       every weapon and motor icon side by side, with its name
//   ScreenStoreLayer  the store layer over the race scene, offering the next weapon
//   kickrider --scene GarageIcons --frames 5 --screenshot icons.png
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/runner_const.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_store.h"
#include "game/screens/page_home.h"
#include "game/screens/render_car_texture.h"
#include "game/ui/presenter_registry.h"

namespace KVL7 {

// Fills the strip's cells with the icons, in catalogue order: weapons, the rocket
// launcher, motors.
class GarageIconStrip final : public kr::Component {
    KR_COMPONENT(GarageIconStrip)

public:
    void Start() override {
        std::vector<const kr::StoreObject*> items(kr::WeaponData::datas().begin(), kr::WeaponData::datas().end());
        items.push_back(kr::WeaponData::rocket());
        items.insert(items.end(), kr::MotorData::datas().begin(), kr::MotorData::datas().end());
        LoadItemIcons();
        for (size_t i = 0; i < items.size(); ++i) {
            kr::Transform* cell = transform()->Find("Cell" + std::to_string(i));
            if (!cell) {
                kr::Log::Error("GarageIcons: the strip has no cell {} for {}", i, items[i]->name);
                continue;
            }
            if (kr::Transform* icon = cell->Find("imgIcon"))
                if (auto* image = icon->gameObject()->GetComponent<kr::ui::Image>()) image->setSprite(ItemIcon(items[i]));
            if (kr::Transform* name = cell->Find("txtName"))
                if (auto* text = name->gameObject()->GetComponent<kr::ui::Text>()) text->text = items[i]->name;
        }
    }
};

// Once the race scene's home page is up, swaps it for the store layer, as the home page's
// upgrade button does for a weapon at its top level.
class StoreLayerMoment final : public kr::Component {
    KR_COMPONENT(StoreLayerMoment)

public:
    void Update() override {
        if (++mFrame != 2) return;
        if (PageHomePresenter* home = PageHomePresenter::Instance()) home->HidePanel();
        if (LayerStorePresenter* layer = LayerStorePresenter::Instance()) layer->ShowPanel(0);
    }

private:
    int mFrame = 0;
};

}  // namespace KVL7

KR_REGISTER_COMPONENT_IN(KVL7, GarageIconStrip);
KR_REGISTER_COMPONENT_IN(KVL7, StoreLayerMoment);

namespace KVL7 {
namespace {

using namespace kr;

void BuildIconStrip() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0.08f, 0.14f, 0.3f, 1.0f);
    GameObject* root = InstantiateResource("UI/Parts/UIRoot");
    if (!root) return;
    if (GameObject* strip = InstantiateResource("UI/GarageIconStrip", root->transform()))
        strip->AddComponent<GarageIconStrip>();
}

bool gStoreLayerArmed = false;

void ArmStoreLayer() {
    gStoreLayerArmed = true;
    static bool listening = false;
    if (!listening) {
        listening = true;
        SceneManager::AddSceneLoadedListener([](Scene&) {
            if (!gStoreLayerArmed || !RunManager::get()) return;
            gStoreLayerArmed = false;
            GameObject::Create("StoreLayerMoment")->AddComponent<StoreLayerMoment>();
        });
    }
    RunManager::SetCurrentLevel(nullptr);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}

[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("GarageIcons", [](Scene&) { BuildIconStrip(); });
    SceneManager::RegisterScene("ScreenStoreLayer", [](Scene&) { ArmStoreLayer(); });
    return true;
}();

}  // namespace
}  // namespace KVL7
