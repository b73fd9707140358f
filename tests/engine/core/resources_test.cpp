/*
 * Checks the way from a prefab to live objects. A JSON file, or a registered builder function,
 * becomes an inactive template through Resources::Load, and Instantiate makes independent copies
 * of it whose references point inside the copy. The fixture writes its prefabs to a temporary
 * directory and points Resources at it. Further tests cover overrides in nested prefabs, error
 * reports, the nesting limit, cached typed assets and component searches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_loader.h"
#include "engine/core/resources.h"
#include "engine_fixture.h"
#include "recorder.h"

namespace kr::test {

// A component with one field of each kind the prefab files use.
class Gauge : public Component {
    KR_COMPONENT(Gauge)
    float speed = 1.0f;
    int count = 0;
    bool on = false;
    std::string label;
    Vec3 offset{0, 0, 0};
    Color tint;
    std::vector<std::string> names;
    // The three kinds of handle take the same {"ref": path} form in a file; the field's type
    // decides whether the path yields the transform, a component on the object found, or the
    // object itself.
    Handle<Transform> aim;
    Handle<Gauge> partner;
    std::vector<Handle<GameObject>> wheels;
    // These names are the keys a prefab file may use. A key not given here, such as "sped", is
    // reported as an error, so a new field needs its line here before a file can set it.
    void VisitFields(FieldVisitor& f) override {
        f.Field("speed", speed);
        f.Field("count", count);
        f.Field("on", on);
        f.Field("label", label);
        f.Field("offset", offset);
        f.Field("tint", tint);
        f.Field("names", names);
        f.Field("aim", aim);
        f.Field("partner", partner);
        f.Field("wheels", wheels);
    }
};
// Registration is what lets "type" in a file find the class by name. Recorder is registered here
// as well because the Probe prefab below uses it.
KR_REGISTER_COMPONENT(Gauge);
KR_REGISTER_COMPONENT(Recorder);

namespace {

class ResourcesTest : public EngineTest {
protected:
    // The directory is named after the running test, so tests don't see each other's files. The
    // bike has no "name" and so takes that of its file.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("kr_res_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Moto/Run");
        Write("Moto/Run/Bike", R"({
            "tag": "Racer", "layer": 10, "position": [0, 1, 0],
            "components": [{"type": "Gauge", "speed": 2.5, "count": 3, "on": true, "label": "bike",
                            "offset": [1, 2, 3], "tint": "#ff8000", "names": ["a", "b"],
                            "aim": {"ref": "Body/Aim"}, "partner": {"ref": "Body"},
                            "wheels": [{"ref": "wheel_f"}, {"ref": "wheel_b"}]}],
            "children": [
                {"name": "Body", "components": [{"type": "Gauge", "label": "body"}],
                 "children": [{"name": "Aim", "position": [0, 0, 2]}]},
                {"name": "wheel_f"}, {"name": "wheel_b", "active": false}
            ]})");
        Resources::SetRoot(dir_.string());
    }
    // The root is static and outlives the test, so it goes back to the real assets before the
    // temporary directory is removed.
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(std::string(KR_ASSETS_DIR) + "/resources");
        std::filesystem::remove_all(dir_);
    }
    // Takes the path as Resources::Load does, without the extension, and makes missing directories
    // on the way.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / (path + ".json")).parent_path());
        std::ofstream(dir_ / (path + ".json")) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(ResourcesTest, PrefabFieldsAndReferencesSurviveInstantiate) {
    GameObject* tmpl = Resources::Load("Moto/Run/Bike");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name(), "Bike");
    EXPECT_FALSE(tmpl->activeInHierarchy());  // templates never run

    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(tmpl);
    auto* ga = a->GetComponent<Gauge>();
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(a->tag(), "Racer");
    EXPECT_EQ(a->layer(), 10);
    EXPECT_FLOAT_EQ(ga->speed, 2.5f);
    EXPECT_EQ(ga->count, 3);
    EXPECT_TRUE(ga->on);
    EXPECT_EQ(ga->label, "bike");
    EXPECT_EQ(ga->offset, Vec3(1, 2, 3));
    // The green byte of #ff8000 is 0x80 = 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(ga->tint.g, 128.0f / 255.0f, 1e-4);
    EXPECT_EQ(ga->names, (std::vector<std::string>{"a", "b"}));
    // References point into each copy, not into the template or the other copy.
    EXPECT_EQ(ga->aim.get(), a->transform()->Find("Body/Aim"));
    EXPECT_EQ(ga->partner.get(), a->transform()->Find("Body")->gameObject()->GetComponent<Gauge>());
    ASSERT_EQ(ga->wheels.size(), 2u);
    EXPECT_EQ(ga->wheels[1].get(), a->transform()->Find("wheel_b")->gameObject());
    EXPECT_EQ(b->GetComponent<Gauge>()->aim.get(), b->transform()->Find("Body/Aim"));
    EXPECT_FALSE(a->transform()->Find("wheel_b")->gameObject()->activeSelf());

    // A deep copy: changing one copy leaves the template and the other alone.
    ga->speed = 9;
    EXPECT_FLOAT_EQ(b->GetComponent<Gauge>()->speed, 2.5f);
    EXPECT_FLOAT_EQ(tmpl->GetComponent<Gauge>()->speed, 2.5f);
}

TEST_F(ResourcesTest, InstantiateSetsThePoseBeforeAwake) {
    Write("Probe", R"({"components": [{"type": "Recorder", "label": "probe"}]})");
    // Cleared before the load, so the journal would also show a template that woke up. One Awake
    // and one OnEnable mean that only the copy ran.
    Journal().clear();
    GameObject* g = Instantiate(Resources::Load("Probe"), Vec3{0, 0, 50}, kQuatIdentity);
    EXPECT_EQ(g->transform()->position(), Vec3(0, 0, 50));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(ResourcesTest, NestedPrefabsTakeOverrides) {
    // The outer file gives the inner prefab a new name and position, and changes a single field of
    // its Gauge.
    Write("Rig", R"({"name": "Rig", "children": [{"prefab": "Moto/Run/Bike", "name": "MyBike",
                     "position": [3, 0, 0], "components": [{"type": "Gauge", "speed": 7}]}]})");
    GameObject* g = Instantiate(Resources::Load("Rig"));
    Transform* bike = g->transform()->Find("MyBike");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->localPosition(), Vec3(3, 0, 0));
    auto* gauge = bike->gameObject()->GetComponent<Gauge>();
    EXPECT_FLOAT_EQ(gauge->speed, 7.0f);
    EXPECT_EQ(gauge->label, "bike");  // untouched fields keep the inner prefab's values
    // The path was written relative to the bike's own root and must still resolve from there,
    // although the bike now sits one level down in the rig.
    EXPECT_EQ(gauge->aim.get(), bike->Find("Body/Aim"));
    // An override entry of a type the prefab already has changes that component; it must not add a
    // second one.
    EXPECT_EQ(bike->gameObject()->GetComponents<Gauge>().size(), 1u);
}

TEST_F(ResourcesTest, BadFilesAreReportedByFileAndPath) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Besides the file, errors in well-formed JSON name the spot in it. 1e999 doesn't fit a
    // double, so the parser already refuses it and the whole file counts as invalid.
    const Case cases[] = {
        {"Broken", "{ not json", "not valid JSON"},
        {"WrongType", R"({"components": [{"type": "Gauge", "speed": "fast"}]})", "/components/0/speed: expected a number"},
        {"UnknownType", R"({"components": [{"type": "Nonesuch"}]})", "no component type named \"Nonesuch\""},
        {"Typo", R"({"components": [{"type": "Gauge", "sped": 1}]})", "sped: Gauge has no field of that name"},
        {"BadRef", R"({"components": [{"type": "Gauge", "aim": {"ref": "Nowhere"}}]})", "nothing of the right kind at \"Nowhere\""},
        {"BadVec", R"({"position": [1, 2]})", "position: expected an array of 3 numbers"},
        {"TooLarge", R"({"position": [1e999, 0, 0]})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.text);
        LogCapture log;
        // The result is ignored on purpose: what is checked is the report, not whether a faulty
        // file still yields an object.
        Resources::Load(c.name);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.name) + ".json"));
    }
}

// Follows the first child only, which gives the full depth here because both prefabs below are
// single chains. An object without children has depth 1.
int DepthOf(const GameObject* g) {
    int depth = 1;
    for (const Transform* t = g->transform(); !t->children().empty(); t = t->children().front()) ++depth;
    return depth;
}

TEST_F(ResourcesTest, NestingHasALimitThatNamesTheFile) {
    // Far beyond the limit of 256, so the loader has to stop by itself rather than follow the text
    // to its end.
    const int levels = 20000;
    std::string deep;
    for (int i = 0; i < levels; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < levels; ++i) deep += "]}";
    Write("Deep", deep);
    // Contains itself, so without the limit it would never finish loading.
    Write("Loop", R"({"children": [{"prefab": "Loop"}]})");
    for (const char* name : {"Deep", "Loop"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        GameObject* g = Resources::Load(name);
        ASSERT_NE(g, nullptr);  // built down to the limit
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(name) + ".json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "nested more than 256 levels"));
        EXPECT_LE(DepthOf(g), kMaxPrefabDepth);
        // A bare root would also be non-null and within the limit; asking for half the depth
        // proves that the levels above the cut were really built.
        EXPECT_GE(DepthOf(g), kMaxPrefabDepth / 2);
    }
}

TEST_F(ResourcesTest, ANameTooLongForAFileIsNoResource) {
    // Common file systems allow 255 bytes in a name. Looking up 300 is an error of its own kind
    // there, not a plain "not found", and must still come out as false and null.
    const std::string name(300, 'r');
    EXPECT_FALSE(Resources::Exists(name));
    LogCapture log;
    EXPECT_EQ(Resources::Load(name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no resource"));
}

TEST_F(ResourcesTest, MissingResourceIsNullWithAnError) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("Moto/Run/Nope"), nullptr);
    // The failed load passes through as null, so a caller needs only one check.
    EXPECT_EQ(InstantiateResource("Moto/Run/Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Moto/Run/Nope"));
}

TEST_F(ResourcesTest, CodeBuiltPrefabsAndTypedAssets) {
    // The function gets the template's root and fills it in; from then on the name works like that
    // of a file.
    Resources::RegisterPrefab("Finish/finish", [](GameObject& root) {
        GameObject::Create("Gate", root.transform())->AddComponent<Gauge>()->label = "gate";
    });
    GameObject* g = InstantiateResource("Finish/finish");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->transform()->Find("Gate")->gameObject()->GetComponent<Gauge>()->label, "gate");
    // Templates are inactive, so this shows that the copy, with its children, was switched on.
    EXPECT_TRUE(g->transform()->Find("Gate")->gameObject()->activeInHierarchy());

    int loads = 0;
    Resources::RegisterAssetLoader<std::string>([&](const std::string& p) {
        ++loads;
        return std::make_shared<std::string>("asset:" + p);
    });
    EXPECT_EQ(*Resources::LoadAsset<std::string>("x"), "asset:x");
    // The second request for the same name must come from the cache: the loader has run once.
    EXPECT_EQ(*Resources::LoadAsset<std::string>("x"), "asset:x");
    EXPECT_EQ(loads, 1);
}

TEST_F(ResourcesTest, GetComponentsInChildrenAndFindObjectOfType) {
    GameObject* g = Instantiate(Resources::Load("Moto/Run/Bike"));
    // The search includes the object it starts from: the bike's own Gauge and the one on Body make
    // 2.
    EXPECT_EQ(g->GetComponentsInChildren<Gauge>().size(), 2u);
    EXPECT_NE(GameObject::FindObjectOfType<Gauge>(), nullptr);
    // The template carries the same tag but is inactive; the search must return the copy.
    EXPECT_EQ(GameObject::FindWithTag("Racer"), g);
    // Aim has no Gauge, so the search climbs and stops at the nearest one, on Body, before it
    // reaches the one labelled "bike".
    EXPECT_EQ(g->transform()->Find("Body/Aim")->gameObject()->GetComponentInParent<Gauge>()->label, "body");
}

}  // namespace
}  // namespace kr::test
