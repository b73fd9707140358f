// Per-racer effects on a stand-in racer with the real effect resources.
#include "game/camera_fx/effect_manager.h"

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/fx/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "fx_fixture.h"
#include "game/camera_fx/weapon_effects.h"

namespace kr {
namespace {

// Builds racers from plain named objects, lets EffectManager fill its slots with the real effect
// templates, and checks when and where effects show. Setup finds the anchors by name and takes the
// templates from the EffectsResource, so both must exist before SetUpRacer is called. Slot effects
// stay under the racer and are switched on and off by ShowEffect, HideEffect or their time limit.
// One-shots are spawned beside or under other objects and removed after their time. Checks on
// timing and particles need frames to run first.
GameObject* Child(GameObject* parent, const char* name, Vec3 local = Vec3(0.0f)) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->transform()->setLocalPosition(local);
    return g;
}

class EffectManagerTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // Created before any racer, because Setup fills the slots from this object's templates.
        GameObject* resObj = InstantiateResource("Effects/EffectsResource");
        ASSERT_NE(resObj, nullptr);
        res_ = resObj->GetComponent<EffectsResource>();
        ASSERT_NE(res_, nullptr);
    }
    // A racer shell: the motor carries the exhaust and wind anchors, the rider the weapon.
    GameObject* MakeRacer(bool withRightNitro = true) {
        // The object names are the contract with Setup, which hangs effects under nitro_l,
        // nitro_r, Wind, Upgrade and Weapon. Without the right nitro, the racer stands for a motor
        // with a single exhaust.
        GameObject* racer = GameObject::Create("Racer");
        racer->AddComponent<StandInRacer>();
        GameObject* body = Child(racer, "Body");
        GameObject* moto = Child(body, "Moto");
        Child(moto, "nitro_l", {-0.3f, 0.5f, -1.0f});
        if (withRightNitro) Child(moto, "nitro_r", {0.3f, 0.5f, -1.0f});
        Child(moto, "Wind", {0.0f, 1.0f, 0.0f});
        Child(moto, "Upgrade");
        GameObject* rider = Child(body, "Rider");
        Child(rider, "Weapon", {0.4f, 1.2f, 0.2f});
        return racer;
    }
    // Call this only when the racer has all its anchors in their final pose. A test that wants a
    // different racer or different templates changes them beforehand.
    EffectManager* SetUpRacer(GameObject* racer) {
        auto* mgr = racer->AddComponent<EffectManager>();
        mgr->Setup(racer->GetComponent<StandInRacer>());
        return mgr;
    }

    // The instance the manager reads from. MissingTemplatesAreSkipped empties it before Setup to
    // take the templates away.
    EffectsResource* res_ = nullptr;
};

TEST_F(EffectManagerTest, EveryEffectTemplateLoads) {
    // One entry for each value below MAX, so every cast in the loop names an effect type that has
    // a place in the list.
    ASSERT_EQ(res_->Effects.size(), size_t(EffectsResource::MAX));
    for (int i = 0; i < EffectsResource::MAX; ++i) {
        SCOPED_TRACE(i);
        GameObject* t = res_->Effect(EffectsResource::EffectType(i));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->GetComponentsInChildren<ParticleSystem>(true).empty());
    }
    ASSERT_TRUE(res_->Material(EffectsResource::BrokenMate));
    EXPECT_EQ(EffectsResource::get(), res_);
}

TEST_F(EffectManagerTest, SetupFillsSlotsUnderTheirAnchorsHidden) {
    GameObject* racer = MakeRacer();
    EffectManager* mgr = SetUpRacer(racer);
    struct Case {
        EffectManager::Type slot;
        const char* anchor;
    };
    // Several slots share an anchor: each exhaust carries a flame, a road streak and smoke, and
    // the weapon carries three bursts. The failure trace prints the anchor, so it narrows a
    // failure to a group and not to one slot.
    const Case cases[] = {
        {EffectManager::DashL, "nitro_l"}, {EffectManager::RoadL, "nitro_l"}, {EffectManager::SmokeL, "nitro_l"},
        {EffectManager::DashR, "nitro_r"}, {EffectManager::RoadR, "nitro_r"}, {EffectManager::SmokeR, "nitro_r"},
        {EffectManager::Wind, "Wind"},     {EffectManager::Upgrade, "Upgrade"},
        {EffectManager::MotoCrash, "Weapon"}, {EffectManager::WeaponHit, "Weapon"},
        {EffectManager::DiamondGet, "Weapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        GameObject* g = mgr->Efx[c.slot].Trans.get();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->transform()->parent()->gameObject()->name(), c.anchor);
        // Slots are filled once and start switched off with no time running, so nothing plays
        // until it is asked for.
        EXPECT_FALSE(g->activeSelf());
        EXPECT_FALSE(mgr->Efx[c.slot].Show);
        EXPECT_FLOAT_EQ(mgr->Efx[c.slot].Time, 0.0f);
    }
    EXPECT_EQ(mgr->NitroLP->gameObject()->name(), "nitro_l");
    EXPECT_EQ(mgr->target.get(), racer->GetComponent<StandInRacer>());
}

TEST_F(EffectManagerTest, AMotorWithoutARightExhaustShowsOnlyTheLeftFlames) {
    // With no nitro_r to hang from, the right slots stay empty. Dash addresses both sides in one
    // call, so ShowEffect has to pass over the empty slot and still light the left one.
    EffectManager* mgr = SetUpRacer(MakeRacer(false));
    EXPECT_FALSE(mgr->Efx[EffectManager::DashR].Trans);
    mgr->ShowEffect(EffectsResource::Dash, true, 5.0f);
    EXPECT_TRUE(mgr->IsShowing(EffectManager::DashL));
    EXPECT_FALSE(mgr->IsShowing(EffectManager::DashR));
}

TEST_F(EffectManagerTest, TimedEffectsSwitchThemselvesOff) {
    EffectManager* mgr = SetUpRacer(MakeRacer());
    mgr->ShowEffect(EffectsResource::Dash, true, 5.0f);
    mgr->ShowEffect(EffectsResource::Road, true, 0.0f);
    // At 0.02 s a frame this is 245 frames, just short of the 5 s limit. The 0.2 s that follow
    // bring the total to 5.1 s, so the switch-off must fall between the two checks.
    RunFor(4.9f);
    EXPECT_TRUE(mgr->IsShowing(EffectManager::DashL));
    EXPECT_TRUE(mgr->IsShowing(EffectManager::DashR));
    RunFor(0.2f);
    EXPECT_FALSE(mgr->IsShowing(EffectManager::DashL));
    EXPECT_FALSE(mgr->IsShowing(EffectManager::DashR));
    EXPECT_FLOAT_EQ(mgr->Efx[EffectManager::DashL].Time, 0.0f);
    // No time limit: on until hidden.
    RunFor(10.0f);
    EXPECT_TRUE(mgr->IsShowing(EffectManager::RoadL));
    // HideEffect takes a single slot, unlike ShowEffect with an effect type, so left and right are
    // hidden one by one.
    mgr->HideEffect(EffectManager::RoadL);
    mgr->HideEffect(EffectManager::RoadR);
    EXPECT_FALSE(mgr->IsShowing(EffectManager::RoadL));
    EXPECT_FALSE(mgr->IsShowing(EffectManager::RoadR));
}

TEST_F(EffectManagerTest, EffectTypesMapToTheirSlots) {
    using ET = EffectsResource;
    using S = EffectManager;
    struct Case {
        EffectsResource::EffectType type;
        std::vector<EffectManager::Type> slots;
    };
    // An empty list means that ShowEffect switches on no slot for that type. CarExplode, Confetti
    // and RocketGet have their own Show functions, and Upgrade has a slot that its type does not
    // turn on.
    const std::vector<Case> cases = {
        {ET::Wind, {S::Wind}},          {ET::Dash, {S::DashL, S::DashR}},
        {ET::Road, {S::RoadL, S::RoadR}}, {ET::Smoke, {S::SmokeL, S::SmokeR}},
        {ET::MotoCrash, {S::MotoCrash}}, {ET::WeaponHit, {S::WeaponHit}},
        {ET::DiamondGet, {S::DiamondGet}}, {ET::CarExplode, {}},
        {ET::Confetti, {}},             {ET::RocketGet, {}}, {ET::Upgrade, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // A fresh racer for each type, so a slot left on by one case cannot count for the next.
        GameObject* racer = MakeRacer();
        EffectManager* mgr = SetUpRacer(racer);
        mgr->ShowEffect(c.type, true, 0.0f);
        // Goes through all slots and not just the listed ones, so an effect that lights an extra
        // slot fails too.
        for (int s = 0; s < EffectManager::MAX; ++s) {
            bool expected = std::find(c.slots.begin(), c.slots.end(), EffectManager::Type(s)) != c.slots.end();
            EXPECT_EQ(mgr->IsShowing(EffectManager::Type(s)), expected) << "slot " << s;
        }
        mgr->ShowEffect(c.type, false, 0.0f);
        for (EffectManager::Type s : c.slots) EXPECT_FALSE(mgr->IsShowing(s));
        Object::DestroyImmediate(racer);
    }
}

TEST_F(EffectManagerTest, APositionPlacesAnEffectOnlyWhenItStartsShowing) {
    EffectManager* mgr = SetUpRacer(MakeRacer());
    const Vec3 midpoint{1.0f, 0.0f, 30.0f};
    // This overload takes the slot itself and a world position. The burst is raised 0.7 above the
    // point: (1, 0, 30) becomes (1, 0.7, 30).
    mgr->ShowEffect(EffectManager::MotoCrash, true, 0.3f, midpoint);
    GameObject* crash = mgr->Efx[EffectManager::MotoCrash].Trans.get();
    ASSERT_NE(crash, nullptr);
    EXPECT_NEAR(glm::distance(crash->transform()->position(), midpoint + Vec3(0, 0.7f, 0)), 0.0f, 1e-4f);
    // Already showing: a new position is ignored.
    mgr->ShowEffect(EffectManager::MotoCrash, true, 0.3f, Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::distance(crash->transform()->position(), midpoint + Vec3(0, 0.7f, 0)), 0.0f, 1e-4f);
    // A shown burst plays afresh, where it was put.
    ParticleSystem* ps = crash->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    Frames(1);
    ASSERT_GT(ps->particleCount(), 0);
    // Particles are compared in world space through the emitter's placement, which shows that the
    // burst itself and not just its object is at the new spot. The 1.0 margin leaves room for the
    // first frame's spread.
    const Mat4 placement = ps->emitterToWorld();
    for (const Particle& p : ps->emitter().particles())
        EXPECT_LT(glm::distance(ps->emitter().WorldPosition(p, placement), midpoint + Vec3(0, 0.7f, 0)), 1.0f);
    // The limit is 0.3 s, and by now 0.42 s have passed since both calls, so the burst must be off
    // whether or not the second call renewed its time.
    RunFor(0.4f);
    EXPECT_FALSE(mgr->IsShowing(EffectManager::MotoCrash));
}

TEST_F(EffectManagerTest, OneShotsArePlacedAndRemovedAfterTheirTime) {
    EffectManager* mgr = SetUpRacer(MakeRacer());
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->setPosition({2.0f, 0.0f, 50.0f});
    // The renderer sits on a child of the truck, so the material check below also proves that the
    // charring reaches the objects underneath.
    auto* body = GameObject::Create("Cab", truck->transform())->AddComponent<MeshRenderer>();
    GameObject* box = GameObject::Create("Box");
    box->transform()->setPosition({0.0f, 0.0f, 80.0f});
    GameObject* holder = GameObject::Create("Diamonds");
    GameObject* diamond = GameObject::Create("Diamond", holder->transform());
    diamond->transform()->setPosition({-1.0f, 1.0f, 60.0f});
    GameObject* loose = GameObject::Create("Loose");
    loose->transform()->setPosition({3.0f, 1.0f, 70.0f});

    auto spawned = [](const char* name) { return GameObject::Find(name); };
    mgr->ShowCarExplode(truck->transform(), 1.0f);
    mgr->ShowConfetti(box->transform(), 1.0f);
    mgr->ShowRocketGet(truck->transform(), 1.0f);
    // The last argument picks the place. With false the effect goes under the diamond's parent and
    // the diamond stays; with true, used for the loose one, it plays in world space and the
    // diamond is removed.
    mgr->ShowDiamondGet(diamond->transform(), 1.0f, false);
    mgr->ShowTeasureBoxLocked(box->transform(), 1.0f);
    mgr->ShowDiamondGet(loose->transform(), 1.0f, true);
    Frames(1);

    GameObject* explode = spawned("CarExplode");
    ASSERT_NE(explode, nullptr);
    EXPECT_NEAR(glm::distance(explode->transform()->position(), truck->transform()->position()), 0.0f, 1e-4f);
    EXPECT_EQ(body->sharedMaterial(), res_->Material(EffectsResource::BrokenMate));
    // Guards the step from transform to object, so a missing effect ends in the assertion below
    // and not in a null access.
    GameObject* confetti = box->transform()->Find("Confetti") ? box->transform()->Find("Confetti")->gameObject() : nullptr;
    ASSERT_NE(confetti, nullptr);
    EXPECT_NEAR(glm::distance(confetti->transform()->localPosition(), Vec3(0, 2.5f, 0)), 0.0f, 1e-4f);
    // The locked treasure box borrows the MotoCrash effect, so that is the name to look for under
    // the box.
    Transform* locked = box->transform()->Find("MotoCrash");
    ASSERT_NE(locked, nullptr);
    EXPECT_NEAR(glm::distance(locked->localPosition(), Vec3(0, 1, 0)), 0.0f, 1e-4f);
    Transform* inHolder = holder->transform()->Find("DiamondGet");
    ASSERT_NE(inHolder, nullptr);
    EXPECT_NEAR(glm::distance(inHolder->position(), Vec3(-1, 1, 60)), 0.0f, 1e-4f);
    EXPECT_EQ(GameObject::Find("Loose"), nullptr);  // picked up in world space: the diamond goes
    ASSERT_NE(spawned("RocketGet"), nullptr);

    // Together with the frame above this makes 1.12 s, just past the 1 s given to each one-shot.
    RunFor(1.1f);
    for (const char* name : {"CarExplode", "RocketGet", "Confetti", "MotoCrash", "DiamondGet"}) {
        SCOPED_TRACE(name);
        // The racer's own slots carry these names too, but they are hidden (Find skips them).
        EXPECT_EQ(GameObject::Find(name), nullptr);
    }
    // Child counts also catch an effect that was only hidden and not removed, which the search by
    // name would miss.
    EXPECT_EQ(box->transform()->childCount(), 0);
    EXPECT_EQ(holder->transform()->childCount(), 1);  // the diamond itself
}

// Motor models point their exhaust anchors backwards; flames, streaks and smoke blow that way.
TEST_F(EffectManagerTest, ExhaustEffectsBlowAlongTheirAnchor) {
    // Both anchors are turned half round about Y before Setup, so their forward direction becomes
    // world -Z. The racer itself is not turned, which is why a negative z velocity is enough to
    // prove the direction.
    GameObject* racer = MakeRacer();
    for (const char* name : {"nitro_l", "nitro_r"})
        racer->transform()->FindDeep(name)->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    EffectManager* mgr = SetUpRacer(racer);
    mgr->ShowEffect(EffectsResource::Dash, true, 0.0f);
    mgr->ShowEffect(EffectsResource::Road, true, 0.0f);
    mgr->ShowEffect(EffectsResource::Smoke, true, 0.0f);
    // Ten frames, 0.2 s, give the emitters time to release particles.
    Frames(10);
    for (EffectManager::Type slot : {EffectManager::DashL, EffectManager::DashR, EffectManager::RoadL,
                                     EffectManager::SmokeR}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ParticleSystem* ps = mgr->Efx[slot].Trans->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // Without this the velocity loop would pass on an emitter that had released nothing.
        ASSERT_GT(ps->particleCount(), 0);
        const Mat4 placement = ps->emitterToWorld();
        for (const Particle& p : ps->emitter().particles())
            ASSERT_LT(ps->emitter().WorldVelocity(p, placement).z, 0.0f);
    }
}

TEST_F(EffectManagerTest, MissingTemplatesAreSkipped) {
    // Emptied before SetUpRacer, so Setup finds no template for any slot. The calls below then
    // have nothing to show and must do nothing, both for slots and for one-shots.
    res_->Effects.clear();
    GameObject* racer = MakeRacer();
    EffectManager* mgr = SetUpRacer(racer);
    for (const auto& e : mgr->Efx) EXPECT_FALSE(e.Trans);
    GameObject* box = GameObject::Create("Box");
    mgr->ShowCarExplode(box->transform(), 1.0f);
    mgr->ShowEffect(EffectsResource::Dash, true, 1.0f);
    Frames(1);
    EXPECT_EQ(box->transform()->childCount(), 0);
}

TEST_F(EffectManagerTest, WeaponEffectsByNameShowUnderTheWeaponAndClearThemselvesAway) {
    EffectManager* mgr = SetUpRacer(MakeRacer());
    // Every weapon action has its effect.
    EXPECT_NE(res_->WeaponEffectByName("Weapon_Short_01_Attack1"), nullptr);
    EXPECT_NE(res_->WeaponEffectByName("Weapon_Long_03_Attack8"), nullptr);
    EXPECT_NE(res_->WeaponEffectByName("Weapon_shoe_Kick"), nullptr);
    EXPECT_NE(res_->WeaponEffectByName("Weapon_Gun05_01_Shoot5"), nullptr);
    EXPECT_NE(res_->WeaponEffectByName("Weapon_Gun06_01_Shoot6"), nullptr);
    // A name with no effect gives null, which is what lets ShowWeaponEffect ignore an unknown name
    // below.
    EXPECT_EQ(res_->WeaponEffectByName("Weapon_Short_01_Attack9"), nullptr);

    // The weapon already holds hidden slot effects such as WeaponHit, so the test counts from here
    // and not from zero.
    const int before = mgr->WeaponP->childCount();
    mgr->ShowWeaponEffect("Weapon_Short_01_Attack2");
    mgr->ShowWeaponEffect("No_Such_Effect");
    ASSERT_EQ(mgr->WeaponP->childCount(), before + 1);
    // A new child goes to the end of the list, so its index equals the old count.
    Transform* swish = mgr->WeaponP->GetChild(before);
    EXPECT_EQ(swish->gameObject()->name(), "Weapon_Short_01_Attack2");
    EXPECT_NEAR(glm::length(swish->localPosition()), 0.0f, 1e-5f);
    EXPECT_TRUE(swish->gameObject()->activeSelf());
    // The call gave no duration, yet the effect must have removed itself within a second, leaving
    // the slot effects in place.
    RunFor(1.0f);
    EXPECT_EQ(mgr->WeaponP->childCount(), before);
}

}  // namespace
}  // namespace kr
