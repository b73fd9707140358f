// Laying the road: sections per level, scenery order, obstacle records, boss recycling and
// clearing what lies behind the user.
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/runner_const.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/sky_map_move.h"
#include "road_fixture.h"

namespace kr {
namespace {

std::string NameOf(const Handle<GameObject>& h) { return h ? h->name() : "<none>"; }

// b * inverse(a) is the turn that takes a to b. It is normalised first because glm::angle expects
// a unit quaternion, and the result is in degrees with no sign, so it tells how far something
// turned but not which way.
float AngleBetween(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(b * glm::inverse(a)))); }

TEST_F(RoadTest, NormalLevelBuildsOneSectionPerEntryAndEndsEmpty) {
    const LevelData& level = LevelData::datas()[0];  // Start, Empty, 3 x BarrierLess around another Empty
    ASSERT_EQ(level.OverGroupLength(), 7);
    Runner_SceneManager* road = BuildLevel(level);
    ASSERT_EQ(road->chunkList.size(), 7u);
    ASSERT_EQ(road->roadList.size(), 7u);
    int records = 0;
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        Runner_Chunk* chunk = road->chunkList[size_t(k)].get();
        ASSERT_NE(chunk, nullptr);
        // Pieces are 200 long and the first starts 50 behind the origin: k = 0 gives -50, k = 3
        // gives 550 and k = 6 gives 1150. Content and scenery with the same index must start at
        // the same z.
        EXPECT_FLOAT_EQ(chunk->transform()->position().z, 200.0f * k - 50.0f);
        EXPECT_FLOAT_EQ(road->roadList[size_t(k)]->transform()->position().z, 200.0f * k - 50.0f);
        records += chunk->barrierCount();
        // Indices 1 and 4 are the level's own Empty entries and 6 is the closing one. An empty
        // section still gets a chunk, named after its index, so chunkList and roadList stay
        // parallel.
        const bool empty = k == 1 || k == 4 || k == 6;
        if (empty) {
            EXPECT_EQ(chunk->gameObject()->name(), "overGroup" + std::to_string(k));
            EXPECT_EQ(chunk->transform()->childCount(), 0);
        } else {
            EXPECT_GT(chunk->barrierCount(), 0);
        }
    }
    // The total must equal the sum over the chunks, so empty sections add nothing to it.
    EXPECT_EQ(road->TotalBarriersCount(), records);
    // The finish gate stands in the last, empty section.
    EXPECT_FLOAT_EQ(level.length, 1200.0f);
    // The last section starts at 1150, so a length of 1200 puts the finish 50 units into it.
    EXPECT_GT(level.length, Runner_SceneManager::SectionStartZ(6));
    EXPECT_EQ(road->lastChunk.get(), road->roadList.back().get());
}

TEST_F(RoadTest, SequenceSceneryStartsWithTheBridgeThenCyclesTheQuarters) {
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[0]);  // RoadThemeMixed, SEQUENCE
    // The bridge appears once, at index 0. From index 1 the cycle CBD, Living, Office repeats
    // every three pieces, so index 4 is CBD again.
    const char* expected[] = {"Road_City_Bridge_", "Road_City_CBD_", "Road_City_Living_", "Road_City_Office_",
                              "Road_City_CBD_",    "Road_City_Living_", "Road_City_Office_"};
    ASSERT_EQ(road->roadList.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        // rfind with start position 0 can only match at the very beginning, which makes it a
        // prefix test. Whatever follows the last underscore is left open, so any variant of the
        // expected quarter passes.
        EXPECT_EQ(NameOf(road->roadList[k]).rfind(expected[k], 0), 0u) << NameOf(road->roadList[k]);
    }
}

TEST_F(RoadTest, LoopWithOneThemeAlwaysUsesIt) {
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[2]);  // RoadThemeLiving, LOOP
    ASSERT_FALSE(road->roadList.empty());
    for (const auto& h : road->roadList) EXPECT_EQ(NameOf(h).rfind("Road_City_Living_", 0), 0u) << NameOf(h);
}

TEST_F(RoadTest, SeededRunsLayTheSameRoad) {
    auto lay = [&] {
        // Seeding sits inside the lambda so that both builds start from the same random state.
        // Seeded once outside, the second build would go on from wherever the first one left the
        // generator.
        Random::InitState(42);
        Runner_SceneManager* road = BuildLevel(LevelData::datas()[11]);
        std::string names;
        for (const auto& h : road->chunkList) names += (h ? h->gameObject()->name() : "?") + ",";
        for (const auto& h : road->roadList) names += NameOf(h) + ",";
        return names;
    };
    // The first result has to be stored before laying again, because the order in which the two
    // arguments of EXPECT_EQ are evaluated is not something to rely on.
    const std::string first = lay();
    EXPECT_EQ(first, lay());
}

TEST_F(RoadTest, BossRoadHasNoContentAndRecyclesOnePieceAFrame) {
    Transform* user = MakeUser(0.0f);
    const LevelData& boss = LevelData::datas()[9];
    ASSERT_EQ(boss.type, LevelData::LEVELTYPE::BOSS);
    ASSERT_EQ(boss.OverGroupLength(), 11);
    Runner_SceneManager* road = BuildLevel(boss);
    // A boss level has 11 entries but no content chunks; only the scenery list is filled, so code
    // that walks chunkList must cope with it being empty here.
    EXPECT_TRUE(road->chunkList.empty());
    ASSERT_EQ(road->roadList.size(), 11u);
    Frames(1);
    EXPECT_FLOAT_EQ(road->roadList[0]->transform()->position().z, -50.0f);

    // Piece 0 starts at -50, so it is now 401 behind the user and gets moved. The last piece
    // starts at 1950, which makes the new place 1950 + 200 = 2150.
    user->setPosition({0.0f, 0.0f, 351.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(road->roadList[0]->transform()->position().z, 2150.0f);
    EXPECT_EQ(road->lastChunk.get(), road->roadList[0].get());
    // Its bed came along, and none is left where it was.
    int bedsThere = 0, bedsLeft = 0;
    // The search starts at the road object, so a bed is found wherever it hangs below it. Knocked
    // shapes share the bed's layer, therefore position decides: a bed that moved along starts at z
    // 2150 with its top at y 0, and one left behind would start at -50.
    for (Collider* c : road->GetComponentsInChildren<Collider>(true)) {
        if (c->gameObject()->layer() != RoadBed::LAYER || c->isTrigger()) continue;
        const Aabb b = c->bounds();
        if (std::abs(b.min.z - 2150.0f) < 0.01f && std::abs(b.max.y) < 1e-4f) ++bedsThere;
        if (std::abs(b.min.z + 50.0f) < 0.01f) ++bedsLeft;
    }
    EXPECT_GE(bedsThere, 1);
    EXPECT_EQ(bedsLeft, 0);
    Frames(1);
    // Piece 1 starts only 201 behind the user and has to stay, even with a further frame to move
    // it.
    EXPECT_FLOAT_EQ(road->roadList[1]->transform()->position().z, 150.0f);

    // Three pieces are now far behind; they go one per frame, each 200 past the last.
    user->setPosition({0.0f, 0.0f, 951.0f});
    // Pieces 1, 2 and 3 are 801, 601 and 401 behind. The first frame may move piece 1 only, to
    // 2150 + 200 = 2350, while piece 2 still waits at 350.
    Frames(1);
    EXPECT_FLOAT_EQ(road->roadList[1]->transform()->position().z, 2350.0f);
    EXPECT_FLOAT_EQ(road->roadList[2]->transform()->position().z, 350.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(road->roadList[2]->transform()->position().z, 2550.0f);
    EXPECT_FLOAT_EQ(road->roadList[3]->transform()->position().z, 2750.0f);
    // Piece 4 starts 201 behind 951, so it stays where it is after its three predecessors have
    // gone.
    EXPECT_FLOAT_EQ(road->roadList[4]->transform()->position().z, 750.0f);
    EXPECT_EQ(road->lastChunk.get(), road->roadList[3].get());
}

TEST_F(RoadTest, DestroyChunkMovesAPieceBeyondTheLastKeepingXAndY) {
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[0]);
    GameObject* first = road->roadList[0].get();
    first->transform()->setPosition({1.5f, -2.0f, -50.0f});
    // The piece is moved, not destroyed: the same object stays alive and becomes the new
    // lastChunk, which the next call will measure from.
    road->DestroyChunk(first);
    const Vec3 p = first->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    // The new z comes from the former last piece at 1150 and not from the piece's own -50; only x
    // and y are its own.
    EXPECT_FLOAT_EQ(p.z, 1150.0f + 200.0f);
    EXPECT_EQ(road->lastChunk.get(), first);
}

TEST_F(RoadTest, ClearChunksRemovesOnlyWhatIsAtOrBehindTheUser) {
    MakeUser(800.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[10]);
    // Handles are kept instead of raw pointers because they can still be tested once their object
    // is gone. The lists are filled before clearing, since the road's own lists change with it.
    std::vector<Handle<GameObject>> behind, ahead;
    for (const auto& h : road->chunkList) {
        for (const auto& b : h->barrierList)
            (b->transform()->position().z <= 800.0f ? behind : ahead).emplace_back(b->gameObject());
        for (const auto& g : h->boostList) (g->transform()->position().z <= 800.0f ? behind : ahead).push_back(g);
    }
    // Both groups must hold something, otherwise the loops below would pass without checking an
    // object.
    ASSERT_FALSE(behind.empty());
    ASSERT_FALSE(ahead.empty());
    road->ClearChunks();
    // The results are read one frame later, so the removal need not be complete at the moment
    // ClearChunks returns.
    Frames(1);
    for (const auto& g : behind) EXPECT_FALSE(g) << "an object behind the user survived";
    for (const auto& g : ahead) EXPECT_TRUE(g) << "an object ahead of the user was removed";
    for (const auto& h : road->chunkList) {
        for (const auto& b : h->barrierList) {
            // Besides the objects, their entries must leave barrierList: a dead handle left in it
            // would fail here.
            ASSERT_TRUE(b);
            // The limit is 790 and not 800, which leaves ten units for an object that moves during
            // the frame in between.
            EXPECT_GT(b->obj->position().z, 790.0f);
        }
    }
}

TEST_F(RoadTest, RecordsCarryTheirBoundsAndDiamondsSpin) {
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[4]);  // the diamond run
    BarrierInfo* diamond = nullptr;
    int records = 0;
    for (const auto& h : road->chunkList) {
        for (const auto& b : h->barrierList) {
            ++records;
            // A record sits on the very object it describes, so its obj is its own transform.
            EXPECT_EQ(b->obj.get(), b->transform());
            EXPECT_FALSE(b->Dead);
            EXPECT_GT(b->size.x, 0.5f);
            EXPECT_GT(b->size.y, 0.5f);
            // The flag must agree with the layer in both directions, so a barrier marked as a
            // diamond fails as well.
            EXPECT_EQ(b->isDiamond, b->gameObject()->layer() == RunnerConst::LAYER_DIAMOND);
            if (b->isDiamond && !diamond) diamond = b.get();
        }
    }
    // A diamond run's mission target is the record count: about a hundred diamonds.
    EXPECT_GE(records, 80);
    EXPECT_LE(records, 130);
    ASSERT_NE(diamond, nullptr);
    const float z = diamond->transform()->position().z;
    // The starting yaw is ten degrees per unit of z, so neighbours in a row stand at different
    // angles: at z 60 it is 600 degrees, the same pose as 240. It has to be read before any frame
    // runs, because spinning changes it.
    EXPECT_LT(AngleBetween(diamond->transform()->localRotation(), EulerToQuat({0.0f, 10.0f * z, 0.0f})), 0.1f);
    const Quat before = diamond->transform()->rotation();
    Frames(5);  // 0.1 s at 300 degrees a second
    EXPECT_NEAR(AngleBetween(before, diamond->transform()->rotation()), 30.0f, 0.5f);
}

TEST_F(RoadTest, DiamondsFarFromEveryoneWaitAndThenStandAsIfTheyHadTurned) {
    Transform* user = MakeUser(0.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[4]);
    // Beyond z 1000 the diamond is far from the user at 0, so it should be left waiting.
    BarrierInfo* far = nullptr;
    for (const auto& h : road->chunkList)
        for (const auto& b : h->barrierList)
            if (!far && b->isDiamond && b->transform()->position().z > 1000.0f) far = b.get();
    ASSERT_NE(far, nullptr);
    // The reference rotation is read after this first frame, so the angle measured later covers
    // only the frames that follow.
    Frames(1);
    const Quat before = far->transform()->rotation();
    Frames(5);
    EXPECT_LT(AngleBetween(before, far->transform()->rotation()), 0.01f) << "out of sight, nobody near";
    // The user rides up to the section: its diamonds make up the turn they missed.
    user->setPosition({0.0f, 0.0f, far->transform()->position().z - 30.0f});
    Frames(1);
    // Six frames of 0.02 s at 300 degrees a second make 36: the five it waited through plus the
    // one in which the user came near. Without the catch-up only 6 degrees would show.
    EXPECT_NEAR(AngleBetween(before, far->transform()->rotation()), 36.0f, 0.5f);  // 0.12 s at 300 a second
}

TEST_F(RoadTest, RocketBoostsCarryTheRocketAsFirstChild) {
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[10]);  // has a treasure section
    int boosts = 0;
    for (const auto& h : road->chunkList) {
        for (const auto& g : h->boostList) {
            const int layer = g->layer();
            // The range check takes every layer number from BOOST1 to BOOST4 as a boost, so it
            // depends on those constants staying in one run.
            EXPECT_TRUE((layer >= RunnerConst::LAYER_BOOST1 && layer <= RunnerConst::LAYER_BOOST4) ||
                        layer == RunnerConst::LAYER_ROCKETBOOST);
            // Boosts carry no BarrierInfo, which keeps them out of the record count; they are
            // found through boostList alone.
            EXPECT_EQ(g->GetComponent<BarrierInfo>(), nullptr);
            if (layer != RunnerConst::LAYER_ROCKETBOOST) continue;
            ++boosts;
            ASSERT_GT(g->transform()->childCount(), 0);
            // The rocket is fetched by index, so its place among the children matters: another
            // child put before it would fail the name check.
            Transform* rocket = g->transform()->GetChild(0);
            EXPECT_EQ(rocket->gameObject()->name(), "Item_Rocket");
            EXPECT_FLOAT_EQ(rocket->localPosition().y, Runner_Chunk::ROCKET_MODEL_HEIGHT);
        }
    }
    // Guards the loop above, which would otherwise pass on a road without a rocket boost.
    EXPECT_GE(boosts, 1);
}

TEST_F(RoadTest, EditingRoadPieceInASectionIsDropped) {
    // The registered section holds two objects, a road piece on the road layer and a barrier. Only
    // the barrier may survive the build.
    Resources::RegisterPrefab("GroupEdit/Edit_1", [](GameObject& root) {
        GameObject* piece = GameObject::Create("Road_Section_200", root.transform());
        piece->setLayer(RunnerConst::LAYER_ROAD);
        piece->AddComponent<BoxCollider>()->setSize({12, 0.1f, 200});
        GameObject* barrier = GameObject::Create("Barrier", root.transform());
        barrier->setLayer(RunnerConst::LAYER_BARRIER);
        barrier->transform()->setLocalPosition({0, 0, 50});
        barrier->AddComponent<BoxCollider>()->setSize({2, 1, 0.5f});
    });
    // LevelData refers to these lists by pointer, so they are static and outlive the test body
    // along with the level.
    static const LevelData::SectionList kEdit{"Edit_1"};
    static const LevelData::SectionList kScenery{"Road_City_Office_1"};
    // The null entry asks for an empty section; it still becomes a chunk, named overGroup1.
    static const LevelData::OverGroups kOver{&kEdit, nullptr};
    static const LevelData::RoadGroups kRoads{&kScenery};
    static const LevelData::AISlots kNoAI;
    static const LevelData level(LevelData::LEVELTYPE::NORMAL, "SceneTest", &kOver, LevelData::ROADTYPE::LOOP,
                                 &kRoads, &kNoAI);
    Runner_SceneManager* road = BuildLevel(level);
    ASSERT_EQ(road->chunkList.size(), 2u);
    Runner_Chunk* chunk = road->chunkList[0].get();
    // The record count is right as soon as the build returns, whereas the children are counted
    // only after a frame, when the dropped piece is gone.
    EXPECT_EQ(chunk->barrierCount(), 1);
    Frames(1);
    ASSERT_EQ(chunk->transform()->childCount(), 1);
    EXPECT_EQ(chunk->transform()->GetChild(0)->gameObject()->name(), "Barrier");
    EXPECT_EQ(road->chunkList[1]->gameObject()->name(), "overGroup1");
}

TEST_F(RoadTest, OnlySceneryNearTheViewerIsShown) {
    Transform* user = MakeUser(0.0f);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[10]);  // pieces start at -50, 150, ...
    // Writes one digit per piece in road order, so a mismatch shows at once which pieces are
    // wrong.
    auto shown = [&] {
        std::string s;
        for (const auto& h : road->roadList) s += h->activeSelf() ? '1' : '0';
        return s;
    };
    Frames(1);
    EXPECT_EQ(shown(), "11000000000");  // 320 ahead of z 0 reaches into the piece at 150 only
    user->setPosition({0.0f, 0.0f, 700.0f});
    Frames(1);
    // Behind: the piece at 550 still ends within 60 of 700; ahead: up to 1020.
    EXPECT_EQ(shown(), "00011100000");
    for (const auto& h : road->roadList) EXPECT_TRUE(h) << "hidden scenery must stay in the road";
    // A hidden piece keeps its bed: what was knocked over there stays on the road.
    int beds = 0;
    // The width test separates road beds from knocked shapes, which share the layer but are
    // narrower than the 12 unit road.
    for (Collider* c : road->GetComponentsInChildren<Collider>(true))
        if (c->gameObject()->layer() == RoadBed::LAYER && !c->isTrigger() && c->bounds().size().x > 12.0f) {
            ++beds;
            EXPECT_TRUE(c->isActiveAndEnabled()) << c->gameObject()->name() << " at z " << c->bounds().center().z;
        }
    EXPECT_GE(beds, int(road->roadList.size()));
    // Content sections far off are not drawn, yet keep their colliders and records.
    for (size_t k = 0; k < road->chunkList.size(); ++k) {
        SCOPED_TRACE(k);
        Runner_Chunk* chunk = road->chunkList[k].get();
        // Sections start at the same z as the pieces, so the same indices 3 to 5 are near.
        // Sections are hidden by switching their renderers off and not by deactivating them, since
        // that would take their colliders out of the race too.
        const bool near = k >= 3 && k <= 5;
        EXPECT_EQ(chunk->drawn(), near);
        for (MeshRenderer* r : chunk->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_EQ(r->enabled(), near);
        for (Collider* c : chunk->GetComponentsInChildren<Collider>(true))
            // A knocked object's solid shape is off while the object stands.
            EXPECT_EQ(c->isActiveAndEnabled(), c->gameObject()->layer() != RoadBed::LAYER) << c->gameObject()->name();
    }
}

TEST_F(RoadTest, SkyStaysTwoHundredAheadOfTheUser) {
    Transform* user = MakeUser(0.0f);
    GameObject* sky = InstantiateResource("Road/Sky");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->GetComponent<SkyMapMove>(), nullptr);
    for (float z : {0.0f, 480.0f, 1999.5f}) {
        SCOPED_TRACE(z);
        // The user's x and y are deliberately not zero: the sky must follow along z only and stay
        // at 0 on the other two axes.
        user->setPosition({3.0f, 0.5f, z});
        Frames(1);
        const Vec3 p = sky->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_FLOAT_EQ(p.z, z + SkyMapMove::MOVE_DISTANCE);
    }
}

TEST_F(RoadTest, GetFindsTheLiveBuilderAndForgetsADestroyedOne) {
    // Nothing may be registered before the build, so a builder left over from an earlier test
    // would show up here.
    EXPECT_EQ(Runner_SceneManager::get(), nullptr);
    Runner_SceneManager* road = BuildLevel(LevelData::datas()[0]);
    EXPECT_EQ(Runner_SceneManager::get(), road);
    Object::Destroy(road->gameObject());
    // Destruction takes effect with the frame, so the lookup is checked after it.
    Frames(1);
    EXPECT_EQ(Runner_SceneManager::get(), nullptr);
}

}  // namespace
}  // namespace kr
