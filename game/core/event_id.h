/*
 * Gives each event of the bus a number written out by hand, running from 0 to 67 without a gap,
 * and ends with a marker one past the last. MVCMsgController keys its handler maps by these
 * values, so an id says nothing about the argument shape its handlers take. A count constant is
 * checked against the marker at compile time.
 */
#pragma once
// The events of the event bus (MVCMsgController). The numbers are fixed: saved or logged
// ids keep their meaning. Only some are posted by this game; the rest are reserved.
#include <cstdint>
#include <string_view>

namespace kr {

// The fixed int32_t base lets any 32-bit number be cast to EventID, so code that takes an id can
// meet one with no enumerator.
enum class EventID : int32_t {
    KVL7_UPDATE_HOME = 0,
    KVL7_UPDATE_HOME_TOP = 1,
    KVL7_UPDATE_HOME_BOTTOM = 2,
    KVL7_UPDATE_HOME_LEFT = 3,
    KVL7_UPDATE_HOME_RIGHT = 4,
    KVL7_UPDATE_HOME_CENTER = 5,
    KVL7_HIDE_HOME_TOP = 6,
    KVL7_UPDATE_GARAGE = 7,
    KVL7_UPDATE_GARAGE_CENTER = 8,
    KVL7_UPDATE_GARAGE_UPGRADE = 9,
    KVL7_UPDATE_GARAGE_PAINT = 10,
    KVL7_UPDATE_GARAGE_STICKER = 11,
    KVL7_UPDATE_GARAGE_WHEEL = 12,
    KVL7_UPDATE_GARAGE_CART = 13,
    KVL7_UPDATE_LEVEL_TOP = 14,
    KVL7_UPDATE_LEVEL_PAGE = 15,
    KVL7_UPDATE_LEVEL_PAGE_ALWAYS = 16,
    KVL7_UPDATE_LEVEL_CHAPTER = 17,
    KVL7_UPDATE_EXAM_TOP = 18,
    KVL7_UPDATE_EXAM_PAGE = 19,
    KVL7_UPDATE_EXAM_CHAPTER = 20,
    KVL7_UPDATE_LOAD_TIP = 21,
    KVL7_CLICK_LOAD_CONTINUE = 22,
    KVL7_RESULT_UPDATE = 23,
    KVL7_STORE_UPDATE = 24,
    KVL7_ONLINE_UPDATE = 25,
    KV7_MATCHING_UPDATE_TOP = 26,
    KV7_MATCHING_UPDATE = 27,
    KVL7_OLRESULT_UPDATE = 28,
    UI_LOCK_COIN = 29,
    UI_CHECK_SIGN = 30,
    UI_CAMERA_TOUCH = 31,
    UI_CAMERA_TAP = 32,
    UI_CAMERA_PINCH = 33,
    UI_CAMERA_SWIPE = 34,
    UI_CAMERA_AUTOSHOW = 35,
    UI_BLUE_CAMERA_CHANGE = 36,
    GAME_ENTER_STATE = 37,
    GAME_LEAVE_STATE = 38,
    GAME_PAUSE = 39,
    GAME_USER_INTRO = 40,
    GAME_LAP_CHANGE = 41,
    GAME_SECTION_CHANGE = 42,
    GAME_VIEW_CHANGE = 43,
    GAME_CTRL_CHANGE = 44,
    GAME_DRIFT_CHANGE = 45,
    GAME_STAND_CHANGE = 46,
    GAME_MODE_CHANGE = 47,
    GAME_RESET = 48,
    GAME_REPLAY = 49,
    GAME_UPDATE = 50,
    GAME_OVER = 51,
    GAME_HERO_EVENT = 52,
    GAME_KICK_OUT = 53,
    GAME_GUIDE = 54,
    GAME_INTRO_FULL = 55,
    GAME_DRIFT_SCORE_BASE = 56,
    GAME_DRIFT_SCORE_EXT = 57,
    NETWORK_NOTREACHABLE = 58,
    NETWORK_DISCONNECTED = 59,
    JOIN_ERROR = 60,
    JOIN_PROCESS = 61,
    RACING_SHOW_TOP = 62,
    RACING_SHOW_AIM = 63,
    RACING_WEAPON_COOL = 64,
    RACING_UPDATE_MISSION = 65,
    RACING_UPDATE_AI = 66,
    RACING_BOX_SHOOTED = 67,
    // Not an event. A new one takes 68 and moves this marker to 69, which leaves the earlier ids
    // as they were.
    _MAX = 68,
};

// Counts the marker too: 68 events plus _MAX make 69, so it has to grow together with the enum.
inline constexpr int kEventIdCount = 69;
static_assert(static_cast<int>(EventID::_MAX) == kEventIdCount - 1);

// The enumerator's name ("GAME_OVER"), for log lines; "?" for a value outside the enum.
std::string_view EventIdName(EventID id);

}  // namespace kr
