/*
 * Swaps preview models on two anchors, with one anchor active at a time, and recolours each new
 * model. Awake puts the component into a shared holder that get() reads, and OnDestroy takes it
 * out again. Each create call activates its own anchor, hides the other, removes its own previous
 * model and only then loads the new one.
 */
#include "game/screens/store_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/transform.h"
#include "engine/render/material_cache.h"
#include "engine/render/mesh_renderer.h"
#include "game/screens/page_store.h"
#include "game/screens/store_object_motions.h"
#include "game/ui/presenter_registry.h"

KR_REGISTER_COMPONENT_IN(KVL7, StoreManager);

namespace KVL7 {

using namespace kr;

namespace {
// Multiplies channel by channel: 0.8 under a tint of 0.5 gives 0.4, and a white tint changes
// nothing.
Color Tint(const Color& c, const Color& t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
SceneSingleton<StoreManager>& Cached() {
    static SceneSingleton<StoreManager> instance;
    return instance;
}
}  // namespace

StoreManager* StoreManager::get() { return Cached().get(); }

void StoreManager::VisitFields(FieldVisitor& f) {
    f.Field("weaponPosition", weaponPosition);
    f.Field("motorPosition", motorPosition);
    f.Field("efxUpgrade", efxUpgrade);
    f.Field("metalViewTint", metalViewTint);
}

void StoreManager::Awake() { Cached().Register(this); }

void StoreManager::Start() {
    if (PageStorePresenter* page = PageStorePresenter::Instance()) page->ShowPanel();
}

void StoreManager::OnDestroy() { Cached().Forget(this); }

void StoreManager::CreateWeapon(const std::string& path) {
    Transform* anchor = weaponPosition.get();
    // Without its anchor the call changes nothing, and the preview already shown stays.
    if (!anchor) return;
    anchor->gameObject()->SetActive(true);
    // Hiding the anchor keeps the motor's model alive; it is replaced at the next CreateMotor.
    if (Transform* other = motorPosition.get()) other->gameObject()->SetActive(false);
    // Destroyed at once, so the old and the new weapon do not stand on the anchor together.
    if (GameObject* previous = currentWeapon.get()) Object::DestroyImmediate(previous);
    GameObject* model = InstantiateResource(path, anchor);
    // Set before the null check, so that a failed load leaves the handle null.
    currentWeapon = model;
    if (!model) return;
    ApplyMetalView(model);
}

void StoreManager::CreateMotor(const std::string& path) {
    Transform* anchor = motorPosition.get();
    if (!anchor) return;
    anchor->gameObject()->SetActive(true);
    if (Transform* other = weaponPosition.get()) other->gameObject()->SetActive(false);
    // Gone at the end of the frame, as the new one starts its drop.
    if (GameObject* previous = currentMotor.get()) Object::Destroy(previous);
    GameObject* model = InstantiateResource(path, anchor);
    currentMotor = model;
    if (!model) return;
    ApplyMetalView(model);
    // The drop takes the model's local position as its resting place, so the model must already be
    // placed when the component starts.
    model->AddComponent<StoreObjectDown>();
}

void StoreManager::PlayExfUpgrade() {
    GameObject* efx = efxUpgrade.get();
    if (!efx) return;
    // Switched off first because the effect may still be active from the last upgrade, and
    // activating it again would not be a change.
    efx->SetActive(false);
    efx->SetActive(true);
}

void StoreManager::ApplyMetalView(GameObject* model) const {
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
        const MaterialPtr& shared = r->sharedMaterial();
        if (!shared) continue;
        // A textured part is tinted on the renderer's own material: the description built below is
        // given no texture, so the part would lose its picture.
        if (shared->mainTexture) {
            Material& own = r->material();
            own.color = Tint(own.color, metalViewTint);
            own.fog = false;
            continue;
        }
        // The shared material is only read here, so other users of it keep their colour and fog.
        MaterialDesc desc;
        desc.color = Tint(shared->color, metalViewTint);
        desc.lit = shared->lit;
        desc.transparent = shared->transparent;
        desc.doubleSided = shared->doubleSided;
        desc.fog = false;
        r->setSharedMaterial(MaterialCache::Get(desc));
    }
}

}  // namespace KVL7
