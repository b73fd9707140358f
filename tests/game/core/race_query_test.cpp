/*
 * Checks how the live race that RaceQuery hands out comes to an end: a stub component is made live
 * with SetLive(), then taken away by destroying its game object or by Clear(), and Live() is read
 * in between.
 */
#include "game/core/race_query.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "tests/engine/core/engine_fixture.h"

namespace kr {
namespace {

class StubRace final : public Component, public RaceQuery {
    KR_COMPONENT(StubRace)
public:
    bool RaceIsBossLevel() const override { return true; }
    ProjectileRacer* RaceUser() const override { return nullptr; }
    GameObject* RaceTreasureBox() const override { return nullptr; }
};

class RaceQueryTest : public test::EngineTest {};

TEST_F(RaceQueryTest, TheLiveRaceEndsWithItsComponent) {
    EXPECT_EQ(RaceQuery::Live(), nullptr);
    StubRace* race = GameObject::Create("Race")->AddComponent<StubRace>();
    // StubRace is both the component and the query, so the same pointer fills both arguments.
    RaceQuery::SetLive(race, race);
    EXPECT_EQ(RaceQuery::Live(), race);
    Object::Destroy(race->gameObject());
    // Live() is read only after a Step(), by which time the destroy must have taken the race away.
    Step();
    EXPECT_EQ(RaceQuery::Live(), nullptr);
}

TEST_F(RaceQueryTest, OnlyItsOwnerClearsTheLiveRace) {
    StubRace* first = GameObject::Create("First")->AddComponent<StubRace>();
    StubRace* second = GameObject::Create("Second")->AddComponent<StubRace>();
    RaceQuery::SetLive(first, first);
    RaceQuery::SetLive(second, second);
    // The first race going away late must not end the one that replaced it.
    RaceQuery::Clear(first);
    EXPECT_EQ(RaceQuery::Live(), second);
    RaceQuery::Clear(second);
    EXPECT_EQ(RaceQuery::Live(), nullptr);
}

}  // namespace
}  // namespace kr
