// Every section and scenery piece the level catalogue names loads cleanly, and holds its
// race objects on the right layers inside its 200 units and the road's width.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/runner_const.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/road_picking.h"
#include "game/race/road/road_traffic.h"
#include "road_fixture.h"

namespace kr {
namespace {

using RC = RunnerConst;

// Gathers distinct names from levels and challenges, sections or scenery depending on the flag.
// Null lists, null entries (empty sections) and empty names are skipped, and the set folds names
// that several levels share, so each resource is checked once.
std::set<std::string> CatalogueNames(bool sections) {
    std::set<std::string> out;
    auto collect = [&](const std::vector<LevelData>& levels) {
        for (const LevelData& l : levels) {
            const auto* lists = sections ? l.overGroups : l.roadGroups;
            if (!lists) continue;
            for (const LevelData::SectionList* names : *lists)
                if (names)
                    for (const std::string& n : *names)
                        if (!n.empty()) out.insert(n);
        }
    };
    collect(LevelData::datas());
    collect(LevelData::challenges());
    return out;
}

// Tally of one section's trigger colliders by layer. Only cars and barriers count as obstacles;
// rockets, diamonds and boosts do not.
struct SectionStats {
    std::map<int, int> layers;  // collider layer -> count
    int obstacles() const {
        int n = 0;
        for (auto [layer, count] : layers)
            if (layer == RC::LAYER_CAR || layer == RC::LAYER_BARRIER) n += count;
        return n;
    }
    // Looks the layer up without operator[], which would insert a zero entry and cannot be called
    // on a const map. An absent layer counts as 0.
    int count(int layer) const { return layers.count(layer) ? layers.at(layer) : 0; }
};

class RoadContentTest : public RoadTest {
protected:
    // The solid shape a knocked object lands with: off, the size of the object's trigger,
    // on an object whose body a KnockedSolid watches.
    static void CheckKnockedSolid(Collider* c) {
        EXPECT_FALSE(c->isTrigger());
        EXPECT_FALSE(c->enabled());
        Rigidbody* body = c->attachedRigidbody();
        // ASSERT leaves only this helper, which has to return void for that; the caller goes on
        // with its next collider.
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->GetComponent<KnockedSolid>(), nullptr);
        // The collider on the body's own object is the trigger, while the solid shape sits on the
        // road bed layer.
        const Collider* trigger = body->GetComponent<Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        // Both boxes are compared in world space, axis by axis (x, y, z), so a shape of the right
        // size in the wrong place fails too.
        const Aabb a = c->bounds(), b = trigger->bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.min[i], b.min[i], 1e-4f);
            EXPECT_NEAR(a.max[i], b.max[i], 1e-4f);
        }
    }

    // Instantiates a section at the origin and checks every collider; returns its tally.
    SectionStats CheckSection(const std::string& name) {
        SectionStats stats;
        // The capture must exist before the section is instantiated, or errors logged while
        // loading would be missed.
        LogCapture log;
        GameObject* section = InstantiateResource(RoadPicking::SectionResourcePath(name));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing section
        // is recorded as a failure and an empty tally goes back.
        if (!section) {
            ADD_FAILURE() << "missing section " << name;
            return stats;
        }
        static const std::set<int> allowed{RC::LAYER_CAR,    RC::LAYER_BARRIER,     RC::LAYER_BOOST1,
                                           RC::LAYER_BOOST2, RC::LAYER_BOOST3,      RC::LAYER_BOOST4,
                                           RC::LAYER_ROCKET, RC::LAYER_ROCKETBOOST, RC::LAYER_DIAMOND};
        for (Collider* c : section->GetComponentsInChildren<Collider>(true)) {
            GameObject* g = c->gameObject();
            SCOPED_TRACE(name + "/" + g->name());
            const int layer = g->layer();
            // Solid shapes are sorted out before the layer and trigger checks, which they would
            // fail. They are not tallied either, so a barrier with its solid shape counts once.
            if (layer == RoadBed::LAYER) {
                CheckKnockedSolid(c);
                continue;
            }
            EXPECT_TRUE(allowed.count(layer)) << "layer " << layer;
            EXPECT_TRUE(c->isTrigger());
            stats.layers[layer]++;
            const Aabb b = c->bounds();
            // The section stands at the origin, so world bounds can be compared directly with the
            // road: x from -6 to 6 and z from 0 to 200. The whole box must fit, not just the
            // object's centre.
            EXPECT_GE(b.min.x, -6.0f);
            EXPECT_LE(b.max.x, 6.0f);
            EXPECT_GE(b.min.z, 0.0f);
            EXPECT_LE(b.max.z, 200.0f) << "at z " << g->transform()->position().z;
            EXPECT_GE(b.min.y, -0.01f);
            // Both cars and barriers need a body, since a knock works on one; a car must also have
            // its driving component.
            if (layer == RC::LAYER_CAR) {
                EXPECT_NE(g->GetComponent<Runner_Car>(), nullptr);
                EXPECT_NE(c->attachedRigidbody(), nullptr);
            }
            if (layer == RC::LAYER_BARRIER) {
                EXPECT_NE(c->attachedRigidbody(), nullptr);
            }
        }
        // Sections are checked one after another with no frame in between, so a deferred destroy
        // would leave them piled up at the origin.
        Object::DestroyImmediate(section);
        return stats;
    }
};

TEST_F(RoadContentTest, CatalogueNamesEverySectionAndSceneryPiece) {
    // These are counts of distinct names, so using a known section in another level changes
    // nothing, while a new name means updating the number.
    EXPECT_EQ(CatalogueNames(true).size(), 25u);
    EXPECT_EQ(CatalogueNames(false).size(), 13u);
}

TEST_F(RoadContentTest, EverySectionLoadsWithItsObjectsOnRoadLayersInsideItsStretch) {
    std::map<std::string, SectionStats> stats;
    for (const std::string& name : CatalogueNames(true)) {
        SCOPED_TRACE(name);
        stats[name] = CheckSection(name);
        EXPECT_FALSE(stats[name].layers.empty()) << "a section with nothing on it";
    }
    // Picks the tallies whose name starts with the prefix; "Truck_" therefore covers both the Less
    // and the More sections.
    auto kind = [&](const std::string& prefix) {
        std::vector<SectionStats> out;
        for (const auto& [n, s] : stats)
            if (n.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    };
    // "More" asks for more dodging than any "Less" of the same kind.
    for (const char* k : {"Barrier", "Truck"}) {
        SCOPED_TRACE(k);
        // The bounds start at the far ends so that the first section replaces them. The comparison
        // is strict: if the fullest Less section has 5 obstacles, the sparsest More section needs
        // at least 6.
        int lessMax = 0, moreMin = 1 << 30;
        for (const auto& s : kind(std::string(k) + "_Less_")) lessMax = std::max(lessMax, s.obstacles());
        for (const auto& s : kind(std::string(k) + "_More_")) moreMin = std::min(moreMin, s.obstacles());
        EXPECT_LT(lessMax, moreMin);
    }
    for (const auto& s : kind("Truck_")) EXPECT_GE(s.count(RC::LAYER_CAR), 2);
    for (const auto& s : kind("Speed_")) EXPECT_GE(s.count(RC::LAYER_BOOST1) + s.count(RC::LAYER_BOOST2), 1);
    for (const auto& s : kind("Treasure_")) EXPECT_GE(s.count(RC::LAYER_ROCKETBOOST), 1);
    // On a diamond run every record is a diamond: the mission counts them all.
    for (const auto& s : kind("Diamond_")) {
        EXPECT_GE(s.count(RC::LAYER_DIAMOND), 15);
        // One barrier, truck or rocket among the diamonds would add a record that is not a diamond
        // and so raise the mission's target.
        EXPECT_EQ(s.obstacles() + s.count(RC::LAYER_ROCKET), 0);
    }
    int rockets = 0;
    for (const auto& [n, s] : stats) rockets += s.count(RC::LAYER_ROCKET);
    // The minimum holds for all sections together; a single section may have no rocket.
    EXPECT_GE(rockets, 3);
}

TEST_F(RoadContentTest, EverySceneryPieceLoadsAsA200UnitRoadWithoutRaceObjects) {
    for (const std::string& name : CatalogueNames(false)) {
        SCOPED_TRACE(name);
        LogCapture log;
        GameObject* piece = InstantiateResource(RoadPicking::SceneryResourcePath(name));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
        // Its only colliders are the solid bed under the road, flush with its surface.
        bool roadBed = false;
        // Every collider must be solid and on the bed layer, but just one has to be the full bed:
        // top at y 0, at least 6 wide to either side and exactly 0 to 200 in z. Gaps between
        // pieces would open if it were shorter.
        for (Collider* c : piece->GetComponentsInChildren<Collider>(true)) {
            SCOPED_TRACE(c->gameObject()->name());
            EXPECT_EQ(c->gameObject()->layer(), RoadBed::LAYER);
            EXPECT_FALSE(c->isTrigger());
            const Aabb b = c->bounds();
            if (std::abs(b.max.y) < 1e-4f && b.min.x <= -6.0f && b.max.x >= 6.0f && std::abs(b.min.z) < 1e-3f &&
                std::abs(b.max.z - 200.0f) < 1e-3f)
                roadBed = true;
        }
        EXPECT_TRUE(roadBed) << "no bed under the whole road";
        Transform* road = piece->transform()->Find("Road/Asphalt");
        ASSERT_NE(road, nullptr);
        // The visible asphalt must be exactly 12 by 200, whereas the bed below may reach further
        // out to the sides.
        MeshRenderer* asphalt = road->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(asphalt, nullptr);
        const Bounds b = asphalt->worldBounds();
        EXPECT_NEAR(b.min.z, 0.0f, 0.01f);
        EXPECT_NEAR(b.max.z, 200.0f, 0.01f);
        EXPECT_NEAR(b.min.x, -6.0f, 0.01f);
        EXPECT_NEAR(b.max.x, 6.0f, 0.01f);
        // Lane markings and kerbs are part of every piece.
        EXPECT_NE(piece->transform()->FindDeep("Dash"), nullptr);
        EXPECT_NE(piece->transform()->FindDeep("Kerb"), nullptr);
        const size_t renderers = piece->GetComponentsInChildren<MeshRenderer>(true).size();
        // The count has a floor and a ceiling, so a piece that lost its scenery fails as well as
        // one that has grown too heavy to draw.
        EXPECT_GT(renderers, 60u);
        EXPECT_LT(renderers, 400u);
        Object::DestroyImmediate(piece);
    }
}

TEST_F(RoadContentTest, SharedPropsAndSkyLoadCleanly) {
    const char* props[] = {"Road/Truck",      "Road/Tanker", "Road/BossTruck", "Road/Barrier",     "Road/Crate",
                           "Road/Cone",       "Road/SpeedPad", "Road/SpeedPadLong", "Road/Ramp",
                           "Road/RampHigh",   "Road/Diamond", "Road/Rocket",      "Road/RocketBoost",
                           "Road/Sky",        "Weapon/View/Item_Rocket"};
    for (const char* p : props) {
        SCOPED_TRACE(p);
        // A new capture for each prop ties an error to the prop named in the trace. The props are
        // only loaded here, not instantiated.
        LogCapture log;
        EXPECT_NE(Resources::Load(p), nullptr);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace kr
