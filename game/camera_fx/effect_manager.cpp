/*
 * Keeps one instance per slot in Efx and turns it on or off, where the one-shot methods make a new
 * instance per call. Setup has to come first: it finds the anchors and fills the slots through
 * MakeSlot, and until then the slots are empty and ShowEffect does nothing. Both ShowEffect
 * overloads end in SetShown, which switches the instance and restarts its particles, and leave the
 * time in the slot for Update to count down. Templates come from the resource held in mRes, which
 * Res looks up when none was given.
 */
#include "game/camera_fx/effect_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/fx/particle_system.h"
#include "engine/render/mesh_renderer.h"

namespace kr {

KR_REGISTER_COMPONENT(EffectManager);

namespace {

// A shown effect starts afresh, like a newly made one.
void Restart(GameObject* g) {
    // The loop visits the systems of the whole tree, so Clear and Play are called on them one by
    // one. Clearing comes first, or particles left from the last showing would appear again.
    for (ParticleSystem* ps : g->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Clear(false);
        ps->Play(false);
    }
}

}  // namespace

// Looks again on each call while mRes is empty, so a resource that turns up after this component
// is still found. The result can be null, and callers test for it.
EffectsResource* EffectManager::Res() {
    if (!mRes) mRes = EffectsResource::get();
    return mRes.get();
}

// Without a template or an anchor the slot stays empty, and later calls on it do nothing. With
// zeroPose the instance sits exactly on the anchor.
void EffectManager::MakeSlot(Type slot, EffectsResource::EffectType type, Transform* anchor, bool zeroPose) {
    EffectsResource* res = Res();
    GameObject* tmpl = res ? res->Effect(type) : nullptr;
    if (!tmpl || !anchor) return;
    GameObject* g = Instantiate(tmpl, anchor, false);
    if (zeroPose) g->transform()->SetLocalPositionAndRotation(Vec3(0.0f), Quat(1, 0, 0, 0));
    g->SetActive(false);
    Efx[slot].Trans = g;
}

// Can be run again, for example after a change of model: old instances are destroyed and the slots
// reset before new ones are made. With a null bike the anchors are sought under this component's
// own transform, and a null res leaves mRes as it was.
void EffectManager::Setup(Component* bike, EffectsResource* res) {
    target = bike;
    if (res) mRes = res;
    for (Effect& e : Efx) {
        if (GameObject* old = e.Trans.get()) Object::Destroy(old);
        e = Effect{};
    }
    Transform* root = bike ? bike->transform() : transform();
    NitroLP = root->FindDeep("nitro_l");
    NitroRP = root->FindDeep("nitro_r");
    WindP = root->FindDeep("Wind");
    WeaponP = root->FindDeep("Weapon");
    UpgradeP = root->FindDeep("Upgrade");

    MakeSlot(DashL, EffectsResource::Dash, NitroLP.get(), true);
    MakeSlot(RoadL, EffectsResource::Road, NitroLP.get(), true);
    MakeSlot(SmokeL, EffectsResource::Smoke, NitroLP.get(), true);
    MakeSlot(DashR, EffectsResource::Dash, NitroRP.get(), true);
    MakeSlot(RoadR, EffectsResource::Road, NitroRP.get(), true);
    MakeSlot(SmokeR, EffectsResource::Smoke, NitroRP.get(), true);
    MakeSlot(Wind, EffectsResource::Wind, WindP.get(), true);
    MakeSlot(Upgrade, EffectsResource::Upgrade, UpgradeP.get(), true);
    // Always made: under the weapon anchor, or the racer itself on a model without one.
    Transform* hitParent = WeaponP ? WeaponP.get() : root;
    MakeSlot(MotoCrash, EffectsResource::MotoCrash, hitParent, false);
    MakeSlot(WeaponHit, EffectsResource::WeaponHit, hitParent, false);
    MakeSlot(DiamondGet, EffectsResource::DiamondGet, hitParent, false);
}

void EffectManager::SetShown(Effect& e, bool show) {
    GameObject* g = e.Trans.get();
    if (!g) return;
    // An instance that is already active keeps running, so showing it again renews its time
    // without restarting its particles.
    if (show && !g->activeSelf()) {
        g->SetActive(true);
        Restart(g);
    } else if (!show) {
        g->SetActive(false);
    }
    e.Show = show;
}

// A time of zero or less means no limit. Calling again while the effect is shown replaces the time
// left and does not add to it.
void EffectManager::ShowEffect(Type slot, bool show, float time, std::optional<Vec3> pos) {
    if (slot < 0 || slot >= MAX) return;
    Effect& e = Efx[slot];
    GameObject* g = e.Trans.get();
    if (!g) return;
    // The position is used only when the slot goes from hidden to shown, so a repeated call cannot
    // make a running effect jump. It is raised by 0.7: y 0.6 becomes 1.3. The instance stays a
    // child of its anchor.
    if (show && !e.Show && pos) g->transform()->setPosition(*pos + Vec3(0.0f, 0.7f, 0.0f));
    SetShown(e, show);
    e.Time = time;
}

void EffectManager::ShowEffect(EffectsResource::EffectType type, bool show, float time, std::optional<Vec3> pos) {
    // The two enums number their effects differently, so a cast will not do: WeaponHit is 5 as an
    // EffectType and 8 as a slot, and Dash stands for two slots.
    switch (type) {
        case EffectsResource::Wind: ShowEffect(Wind, show, time, pos); break;
        case EffectsResource::Dash:
            ShowEffect(DashL, show, time, pos);
            ShowEffect(DashR, show, time, pos);
            break;
        case EffectsResource::Road:
            ShowEffect(RoadL, show, time, pos);
            ShowEffect(RoadR, show, time, pos);
            break;
        case EffectsResource::Smoke:
            ShowEffect(SmokeL, show, time, pos);
            ShowEffect(SmokeR, show, time, pos);
            break;
        case EffectsResource::MotoCrash: ShowEffect(MotoCrash, show, time, pos); break;
        case EffectsResource::WeaponHit: ShowEffect(WeaponHit, show, time, pos); break;
        case EffectsResource::DiamondGet: ShowEffect(DiamondGet, show, time, pos); break;
        default: break;
    }
}

void EffectManager::HideEffect(Type slot) {
    if (slot < 0 || slot >= MAX) return;
    SetShown(Efx[slot], false);
    // Clearing the time as well keeps Update from counting on for a hidden slot.
    Efx[slot].Time = 0.0f;
}

// Asks the instance itself, not the Show flag, so an empty slot counts as not showing.
bool EffectManager::IsShowing(Type slot) const {
    if (slot < 0 || slot >= MAX) return false;
    GameObject* g = Efx[slot].Trans.get();
    return g && g->activeSelf();
}

void EffectManager::ShowCarExplode(Transform* pos, float time) {
    EffectsResource* res = Res();
    GameObject* tmpl = res ? res->Effect(EffectsResource::CarExplode) : nullptr;
    if (!tmpl || !pos) return;
    // Placed in the world with the template's own rotation and not under pos, so it does not
    // follow the wreck.
    GameObject* g = Instantiate(tmpl, pos->position(), tmpl->transform()->rotation());
    Object::Destroy(g, time);
    if (MaterialPtr broken = res->Material(EffectsResource::BrokenMate)) {
        // Inactive parts are repainted too. Nothing here puts the old materials back, so the
        // object stays broken after the explosion is gone.
        for (MeshRenderer* r : pos->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            r->setSharedMaterial(broken);
    }
}

void EffectManager::ShowConfetti(Transform* pos, float time) {
    EffectsResource* res = Res();
    GameObject* tmpl = res ? res->Effect(EffectsResource::Confetti) : nullptr;
    if (!tmpl || !pos) return;
    // As a child of pos the confetti moves with it, and the 2.5 is measured in the local space of
    // pos.
    GameObject* g = Instantiate(tmpl, pos, false);
    g->transform()->setLocalPosition({0.0f, 2.5f, 0.0f});
    Object::Destroy(g, time);
}

void EffectManager::ShowRocketGet(Transform* pos, float time) {
    EffectsResource* res = Res();
    GameObject* tmpl = res ? res->Effect(EffectsResource::RocketGet) : nullptr;
    if (!tmpl || !pos) return;
    Object::Destroy(Instantiate(tmpl, pos->position(), tmpl->transform()->rotation()), time);
}

void EffectManager::ShowDiamondGet(Transform* pos, float time, bool worldSpace) {
    EffectsResource* res = Res();
    GameObject* tmpl = res ? res->Effect(EffectsResource::DiamondGet) : nullptr;
    if (!tmpl || !pos) return;
    GameObject* g = nullptr;
    // In world space the effect stands free, one unit above the pick-up, and so outlives the
    // pick-up destroyed here; callers must not use pos afterwards. Otherwise it goes beside pos,
    // under the same parent, and pos is kept.
    if (worldSpace) {
        g = Instantiate(tmpl, pos->position() + Vec3(0.0f, 1.0f, 0.0f), tmpl->transform()->rotation());
        Object::Destroy(pos->gameObject());
    } else {
        g = Instantiate(tmpl, pos->position(), tmpl->transform()->rotation(), pos->parent());
    }
    Object::Destroy(g, time);
}

void EffectManager::ShowTeasureBoxLocked(Transform* pos, float time) {
    EffectsResource* res = Res();
    // Borrows the crash template; this effect has none of its own.
    GameObject* tmpl = res ? res->Effect(EffectsResource::MotoCrash) : nullptr;
    if (!tmpl || !pos) return;
    GameObject* g = Instantiate(tmpl, pos, false);
    g->transform()->setLocalPosition({0.0f, 1.0f, 0.0f});
    Object::Destroy(g, time);
}

// The instance is kept in no slot, so HideEffect and Update do not reach it.
void EffectManager::ShowWeaponEffect(const std::string& name) {
    Transform* anchor = WeaponP.get();
    EffectsResource* res = Res();
    GameObject* tmpl = res && anchor ? res->WeaponEffectByName(name) : nullptr;
    if (!tmpl) return;
    GameObject* g = Instantiate(tmpl, anchor, false);
    g->transform()->SetLocalPositionAndRotation(Vec3(0.0f), Quat(1, 0, 0, 0));
    g->SetActive(true);
}

void EffectManager::Update() {
    const float dt = Time::deltaTime();
    for (Effect& e : Efx) {
        // Zero marks a slot without a limit as well as one that has run out, so both are passed
        // over.
        if (e.Time <= 0.0f) continue;
        e.Time -= dt;
        // With 0.1 s left and frames of 0.04 s the time goes 0.06, 0.02, -0.02, and the third
        // frame hides the effect. Setting it back to 0 stops the count.
        if (e.Time < 0.0f) {
            e.Time = 0.0f;
            SetShown(e, false);
        }
    }
}

}  // namespace kr
