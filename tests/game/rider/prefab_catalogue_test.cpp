// Every model the catalogues name loads cleanly and carries the anchors the race looks for.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"
#include "game/rider/animation_attack.h"
#include "game/rider/name_search.h"
#include "game/rider/racer_card.h"
#include "rider_fixture.h"

namespace kr {
namespace {

class PrefabCatalogueTest : public RiderTest {
protected:
    // How many bones the rider clips animate on the engine's reference figure.
    int ReferenceBoneCount() {
        // -1 means not counted yet. The figure is built on the first call and its count is reused
        // for the other riders; GoogleTest makes a new fixture object for each test, so the count
        // never carries over between tests.
        if (referenceBones_ < 0) {
            const JointedFigure fig = BuildJointedFigure("Reference");
            auto* a = fig.root->gameObject()->AddComponent<Animator>();
            EXPECT_TRUE(a->SetController("Rider"));
            referenceBones_ = a->boundBoneCount();
            EXPECT_GT(referenceBones_, 15);
        }
        return referenceBones_;
    }
    int referenceBones_ = -1;
};

// Instantiates a resource while capturing the log; fails on any error or warning line.
GameObject* LoadClean(const std::string& path) {
    // The capture has to exist before the prefab is instantiated, or lines logged during loading
    // would be missed.
    LogCapture log;
    GameObject* go = InstantiateResource(path);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << path;
    EXPECT_EQ(log.CountLevel(LogLevel::Warn), 0) << path;
    // Adds the text of each offending line to the failure, since the counts above only say how
    // many there were. A single warning is therefore reported twice, once as a count and once by
    // its text.
    for (const LogLine& l : log.lines())
        if (l.level != LogLevel::Info) ADD_FAILURE() << path << ": " << l.text;
    return go;
}

// Keeps the order of the input, so comparing two name lists checks order as well as presence.
// Every entry is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> out;
    for (Transform* t : ts) out.push_back(t->gameObject()->name());
    return out;
}

TEST_F(PrefabCatalogueTest, EveryMotorHasItsAnchorsAndABodySizedCollider) {
    // A fixed count: adding a motorbike to the catalogue means changing this number as well.
    ASSERT_EQ(MotorData::datas().size(), 12u);
    for (const StoreObject* m : MotorData::datas()) {
        SCOPED_TRACE(m->prefabName);
        GameObject* moto = LoadClean("Moto/Run/" + m->prefabName);
        ASSERT_NE(moto, nullptr);
        for (const char* path : {"IK/Rider", "wheel_f", "wheel_b", "nitro_l", "nitro_r", "Wind", "Weapon", "Upgrade"})
            EXPECT_NE(moto->transform()->Find(path), nullptr) << path;
        // The rider controller stores the limb targets in hierarchy order.
        EXPECT_EQ(Names(FindTransformsByName(moto->transform(), {"HandleL", "HandleR", "FeetL", "FeetR"})),
                  (std::vector<std::string>{"HandleL", "HandleR", "FeetL", "FeetR"}));
        Transform* wf = moto->transform()->Find("wheel_f");
        Transform* wb = moto->transform()->Find("wheel_b");
        // Both wheels are dereferenced from here on, so a missing one has to end the test instead
        // of only being recorded.
        ASSERT_TRUE(wf && wb);
        // These three checks fix the axes of the model: the front wheel has the larger z, the left
        // nitro a negative x and the right nitro a positive one.
        EXPECT_GT(wf->localPosition().z, wb->localPosition().z) << "front wheel ahead of the back one";
        EXPECT_LT(moto->transform()->Find("nitro_l")->localPosition().x, 0.0f);
        EXPECT_GT(moto->transform()->Find("nitro_r")->localPosition().x, 0.0f);

        auto* box = moto->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger());
        // The limits exclude both ends. A plain 1 x 1 x 1 box would pass on width and height but
        // fail on length, which has to be above 1.6.
        EXPECT_GT(box->size().x, 0.5f);
        EXPECT_LT(box->size().x, 1.5f);
        EXPECT_GT(box->size().y, 0.8f);
        EXPECT_LT(box->size().y, 2.0f);
        EXPECT_GT(box->size().z, 1.6f);
        EXPECT_LT(box->size().z, 3.5f);
        // Both wheels sit inside the box and touch the ground.
        for (Transform* w : {wf, wb}) {
            // Compares the hub's distance from the motorbike's origin with half the box length:
            // with a box 2.4 long, each hub must be less than 1.2 from the origin along z.
            EXPECT_LT(std::abs(w->localPosition().z), box->size().z / 2);
            // Hub height minus half the tyre's x size is the height of the tyre's lowest point. A
            // tyre of size 0.6 needs its hub at 0.3, give or take 0.001.
            EXPECT_NEAR(w->localPosition().y - w->Find("Tyre")->gameObject()->GetComponent<MeshRenderer>()->size.x / 2,
                        0.0f, 1e-3f);
        }
        EXPECT_GT(moto->GetComponentsInChildren<MeshRenderer>().size(), 20u) << "a model, not a box";
    }
}

// One bone naming scheme: how the rider prefab names start, the animator controller that belongs
// to it and the bones that each such rider must have.
struct SchemeCase {
    const char* prefix;
    const char* controller;
    std::vector<std::string> bones;
};

// The rider test picks a scheme by position, 0 for riders whose attr1 is FEMALE and 1 for the
// others, so the order of the two entries must stay. The list is built once, on the first call,
// and the reference stays valid afterwards.
const std::vector<SchemeCase>& Schemes() {
    static const std::vector<SchemeCase> cases = {
        {"Ride", "RiderRideBones",
         {"pelvis", "spine_01", "Spine_03", "neck_01", "head", "Clavicle_l", "Clavicle_r", "Upperarm_l", "Upperarm_r",
          "lowerarm_l", "lowerarm_r", "hand_l", "hand_r", "thigh_l", "thigh_r", "calf_l", "calf_r", "foot_l", "foot_r"}},
        {"Enemy", "RiderOtherBones",
         {"Hips", "Spine", "Chest", "Neck", "Head", "Shoulder_l", "Shoulder_r", "UpperArm_l", "UpperArm_r",
          "LowerArm_l", "LowerArm_r", "Hand_l", "Hand_r", "thigh_l", "thigh_r", "calf_l", "calf_r", "foot_l", "foot_r"}},
    };
    return cases;
}

TEST_F(PrefabCatalogueTest, EveryRiderIsAJointedFigureOfItsNamingScheme) {
    ASSERT_EQ(RideData::datas().size(), 15u);
    for (const StoreObject* r : RideData::datas()) {
        SCOPED_TRACE(r->prefabName);
        const bool female = r->attr1 == RideData::FEMALE;
        const SchemeCase& scheme = Schemes()[female ? 0 : 1];
        // rfind with a start position of 0 can only match at the very beginning, so a result of 0
        // means the name starts with the prefix and any mismatch gives npos.
        EXPECT_EQ(r->prefabName.rfind(scheme.prefix, 0), 0u) << "women are the Ride* riders";
        GameObject* rider = LoadClean("Rider/" + r->prefabName);
        ASSERT_NE(rider, nullptr);
        auto* animator = rider->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controllerName, scheme.controller);
        EXPECT_TRUE(animator->hasController());
        // The two schemes name their bones differently, so what is compared is how many bones are
        // bound, not which ones.
        EXPECT_EQ(animator->boundBoneCount(), ReferenceBoneCount()) << "binds every bone the reference figure binds";
        EXPECT_NE(rider->GetComponent<AnimationAttack>(), nullptr);
        for (const std::string& bone : scheme.bones) {
            Transform* t = rider->transform()->FindDeep(bone);
            ASSERT_NE(t, nullptr) << bone;
            const Quat q = t->localRotation();
            // A unit quaternion whose w is 1 or -1 is no rotation at all. The absolute value is
            // needed because q and -q describe the same rotation.
            EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f) << bone << " keeps an identity bind rotation";
        }
        // These spellings repeat the hand names in the scheme lists, so a hand renamed there has
        // to be renamed here too.
        const char* hands[2] = {female ? "hand_l" : "Hand_l", female ? "hand_r" : "Hand_r"};
        const char* arms[2] = {"arms_l", "arms_r"};
        for (int s = 0; s < 2; ++s) {
            Transform* arm = rider->transform()->FindDeep(arms[s]);
            ASSERT_NE(arm, nullptr) << arms[s];
            // The arm anchor must be a direct child of the hand; one nested deeper would be found
            // by FindDeep but fails here.
            EXPECT_EQ(arm->parent()->gameObject()->name(), hands[s]);
        }
        // The aimed-gun test searches the whole racer for this name and keeps the last active
        // match, so a second one on the rider could be taken for the muzzle.
        EXPECT_EQ(rider->transform()->FindDeep("AimTransform"), nullptr) << "muzzles belong to the guns";
    }
}

TEST_F(PrefabCatalogueTest, EveryWeaponHasTheAnchorsOfItsKind) {
    std::vector<const StoreObject*> all(WeaponData::datas().begin(), WeaponData::datas().end());
    // The rocket is added separately, so the total of 21 asks for 20 weapons in the catalogue
    // itself.
    all.push_back(WeaponData::rocket());
    ASSERT_EQ(all.size(), 21u);
    for (const StoreObject* w : all) {
        SCOPED_TRACE(w->prefabName);
        GameObject* go = LoadClean("Weapon/Take/" + w->prefabName);
        ASSERT_NE(go, nullptr);
        EXPECT_GT(go->GetComponentsInChildren<MeshRenderer>(true).size(), 1u);
        Transform* t = go->transform();
        const bool gun = w->attr1 == WeaponData::POWERTYPE_RANGED;
        // The rocket is recognised by its address, so this works only as long as rocket() returns
        // the same object on each call.
        const bool rocket = w == WeaponData::rocket();
        // A gun counts as two-handed when its action is neither Shoot1 nor Shoot2. The rocket is
        // left out because its support-hand anchor has a name of its own, checked below.
        const bool twoHanded = gun && !rocket && w->actions != "Shoot1" && w->actions != "Shoot2";
        // Each check compares presence with an expected flag, so an anchor too many fails just
        // like a missing one. A gun with action Shoot1, for instance, must have AimTransform and
        // must not have ButtstockL.
        EXPECT_EQ(FindFirstByName(t, "Weapon_Trail") != nullptr, !gun) << "melee weapons leave a trail";
        EXPECT_EQ(FindFirstByName(t, "AimTransform") != nullptr, gun && !rocket);
        EXPECT_EQ(FindFirstByName(t, "ButtstockL") != nullptr, twoHanded);
        EXPECT_EQ(FindFirstByName(t, "AimTransformRock") != nullptr, rocket);
        EXPECT_EQ(FindFirstByName(t, "ButtstockLRocket") != nullptr, rocket);
        // Weapons without a muzzle skip this block; the checks above have already settled whether
        // there should be one.
        if (Transform* muzzle = FindFirstByName(t, rocket ? "AimTransformRock" : "AimTransform")) {
            // The muzzle sits at the end of the barrel, away from the grip, looking outwards.
            const Vec3 out = muzzle->position() - t->position();
            EXPECT_GT(glm::length(out), 0.2f);
            // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
            // allows about 8 degrees between the muzzle's direction and the line from the grip.
            EXPECT_GT(glm::dot(muzzle->forward(), glm::normalize(out)), 0.99f);
        }
    }
}

// The garage's turntable and icon models: every store item has both, centred on their
// origin, sized for the stand, with none of the race's anchors or colliders.
TEST_F(PrefabCatalogueTest, EveryStoreItemHasAGarageModelAndAnIcon) {
    struct Item {
        std::string folder, prefab;
        // The length the model's longest side is meant to have; the size and centring limits below
        // are all fractions of it.
        float longest;
    };
    std::vector<Item> items;
    for (const StoreObject* m : MotorData::datas()) items.push_back({"Moto", m->prefabName, 2.2f});
    for (const StoreObject* w : WeaponData::datas()) items.push_back({"Weapon", w->prefabName, 1.6f});
    items.push_back({"Weapon", WeaponData::rocket()->prefabName, 1.6f});
    for (const Item& item : items) {
        for (const char* kind : {"View", "2D"}) {
            const std::string path = item.folder + "/" + kind + "/" + item.prefab;
            SCOPED_TRACE(path);
            GameObject* go = LoadClean(path);
            ASSERT_NE(go, nullptr);
            Bounds b;
            // The bounds are in world space and their centre is later compared with the world
            // origin, so the check relies on the model being instantiated there.
            for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>()) b.Encapsulate(r->worldBounds());
            ASSERT_TRUE(b.valid());
            const Vec3 size = b.size();
            // For a motorbike with a target of 2.2, the longest side must come out between 1.32
            // and 2.75 and the centre within 0.33 of the origin.
            const float longest = std::max({size.x, size.y, size.z});
            // Boxes are measured as turned, so a model may come out a little larger.
            EXPECT_GT(longest, item.longest * 0.6f);
            EXPECT_LT(longest, item.longest * 1.25f);
            EXPECT_LT(glm::length(b.center()), 0.15f * item.longest) << "centred on its origin";
            // Inactive children are searched as well, so a collider on a switched-off part also
            // fails.
            EXPECT_TRUE(go->GetComponentsInChildren<BoxCollider>(true).empty());
            for (const char* anchor : {"IK", "HandleL", "nitro_l", "Weapon_Trail", "AimTransform", "arms_r"})
                EXPECT_EQ(FindFirstByName(go->transform(), anchor), nullptr) << anchor;
        }
    }
}

TEST_F(PrefabCatalogueTest, FinishGateSpansTheRoadWithATriggerOnTheFinishLayer) {
    GameObject* gate = LoadClean("Finish/finish");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->layer(), 15);
    auto* box = gate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // A width of at least 12, centred on x, reaches 6 units or more to each side of the gate's
    // middle.
    EXPECT_GE(box->size().x, 12.0f);
    EXPECT_GT(box->size().y, 2.0f);
    EXPECT_NEAR(box->center().x, 0.0f, 1e-4f);
}

TEST_F(PrefabCatalogueTest, RocketPickUpAndRacerCardLoad) {
    GameObject* rocket = LoadClean("Weapon/View/Item_Rocket");
    ASSERT_NE(rocket, nullptr);
    EXPECT_GT(rocket->GetComponentsInChildren<MeshRenderer>().size(), 4u);
    GameObject* card = LoadClean("Others/RacerCard");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->GetComponent<RacerCard>(), nullptr);
    // The slashes make position part of the check: imgRank, imgTh and imgName sit directly under
    // modules, while imgEmoji sits beside modules, so that the card and the emoji can be shown and
    // hidden separately.
    for (const char* part : {"modules", "modules/imgRank", "modules/imgTh", "modules/imgName", "imgEmoji"})
        EXPECT_NE(card->transform()->Find(part), nullptr) << part;
}

TEST_F(PrefabCatalogueTest, AMissingModelIsAnErrorNotACrash) {
    LogCapture log;
    // A path that doesn't exist gives null plus an error line naming the path, so callers have to
    // test the result before using it.
    EXPECT_EQ(InstantiateResource("Moto/Run/Moto99"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Moto/Run/Moto99"));
}

}  // namespace
}  // namespace kr
