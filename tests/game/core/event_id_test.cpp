/*
 * Pins the numbers and names of the event ids, so that inserting or reordering one is noticed. One
 * test compares chosen ids with literal values; the other walks the whole range and looks for
 * missing or repeated names.
 */
#include "game/core/event_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kr {
namespace {

struct IdCase {
    EventID id;
    int value;
    const char* name;
};

// The ids other code and saved logs rely on, spot-checked across the whole range.
TEST(EventID, ValuesAndNames) {
    const IdCase cases[] = {
        {EventID::KVL7_UPDATE_HOME, 0, "KVL7_UPDATE_HOME"},
        {EventID::KVL7_UPDATE_HOME_TOP, 1, "KVL7_UPDATE_HOME_TOP"},
        {EventID::KVL7_UPDATE_GARAGE_CART, 13, "KVL7_UPDATE_GARAGE_CART"},
        {EventID::KV7_MATCHING_UPDATE_TOP, 26, "KV7_MATCHING_UPDATE_TOP"},
        {EventID::KV7_MATCHING_UPDATE, 27, "KV7_MATCHING_UPDATE"},
        {EventID::UI_LOCK_COIN, 29, "UI_LOCK_COIN"},
        {EventID::UI_BLUE_CAMERA_CHANGE, 36, "UI_BLUE_CAMERA_CHANGE"},
        {EventID::GAME_ENTER_STATE, 37, "GAME_ENTER_STATE"},
        {EventID::GAME_OVER, 51, "GAME_OVER"},
        {EventID::GAME_DRIFT_SCORE_EXT, 57, "GAME_DRIFT_SCORE_EXT"},
        {EventID::JOIN_PROCESS, 61, "JOIN_PROCESS"},
        {EventID::RACING_SHOW_TOP, 62, "RACING_SHOW_TOP"},
        {EventID::RACING_SHOW_AIM, 63, "RACING_SHOW_AIM"},
        {EventID::RACING_WEAPON_COOL, 64, "RACING_WEAPON_COOL"},
        {EventID::RACING_UPDATE_MISSION, 65, "RACING_UPDATE_MISSION"},
        {EventID::RACING_UPDATE_AI, 66, "RACING_UPDATE_AI"},
        {EventID::RACING_BOX_SHOOTED, 67, "RACING_BOX_SHOOTED"},
        {EventID::_MAX, 68, "_MAX"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.id), c.value);
        EXPECT_EQ(EventIdName(c.id), c.name);
    }
    // Checked at compile time: a change of the underlying type to another size stops the build.
    static_assert(sizeof(EventID) == 4);
}

TEST(EventID, EveryValueHasItsOwnName) {
    // A set drops duplicates, so two ids sharing a name would leave it short of 69.
    std::set<std::string> names;
    for (int i = 0; i < kEventIdCount; ++i) {
        const std::string name(EventIdName(static_cast<EventID>(i)));
        EXPECT_NE(name, "?") << i;
        names.insert(name);
    }
    // The ids 0 to 67 make 68 names, and _MAX at 68 is the 69th.
    EXPECT_EQ(names.size(), 69u);
    // Values just outside either end give the placeholder instead of reading past the names.
    EXPECT_EQ(EventIdName(static_cast<EventID>(69)), "?");
    EXPECT_EQ(EventIdName(static_cast<EventID>(-1)), "?");
}

}  // namespace
}  // namespace kr
