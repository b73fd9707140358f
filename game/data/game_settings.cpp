/*
 * Keeps the user's switches, sign-in records and balances in the current preference store, and
 * shortens numbers for display. Getters supply a default when a key is missing, and setters store
 * the value as given, without a range check. Adding goes through the getter and setter of a
 * balance, while spending goes through Sub, which checks the balance first.
 */
#include "game/data/game_settings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/platform/prefs.h"

namespace kr {
namespace {

// The store is asked for on each call, so a change of the current store takes effect at the next
// read or write.
int GetInt(const char* key, int defaultValue) { return Prefs::Current().GetInt(key, defaultValue); }
void SetInt(const char* key, int value) { Prefs::Current().SetInt(key, value); }

bool Sub(const char* key, int count) {
    // A missing key counts as 0 here, which agrees with the INIT_ values while those are 0. If one
    // of them is raised, this default has to follow, or spending would see a smaller balance than
    // the getter shows.
    const int balance = GetInt(key, 0);
    if (balance < count) return false;
    SetInt(key, balance - count);
    return true;
}

// The value in units of scale, as a single-precision float, with one decimal rounded half
// away from zero, then the suffix.
std::string Scaled(int num, float scale, char suffix) {
    // For 1250 and a scale of 1000 the value is 1.25, which makes 12.5 tenths, rounds to 13 and
    // prints as "1.3k".
    const float value = float(num) / scale;
    // A float times 10 is exact in a double, so this rounds the float's own value.
    const long long tenths = std::llround(double(value) * 10.0);
    // The text is put together from whole tenths, so the formatter does no rounding of its own.
    return fmt::format("{}.{}{}", tenths / 10, tenths % 10, suffix);
}

}  // namespace

int GameSettings::MusicSwitch() { return GetInt(KEY_MUSIC_SWITCH, 1); }
void GameSettings::SetMusicSwitch(int value) { SetInt(KEY_MUSIC_SWITCH, value); }
int GameSettings::SoundSwitch() { return GetInt(KEY_SOUND_SWITCH, 1); }
void GameSettings::SetSoundSwitch(int value) { SetInt(KEY_SOUND_SWITCH, value); }
int GameSettings::VibrateSwitch() { return GetInt(KEY_VIBRATE_SWITCH, 1); }
void GameSettings::SetVibrateSwitch(int value) { SetInt(KEY_VIBRATE_SWITCH, value); }
float GameSettings::SensitivityValue() { return Prefs::Current().GetFloat(KEY_SENSITIVITY_SWITCH, 1.0f); }
void GameSettings::SetSensitivityValue(float value) { Prefs::Current().SetFloat(KEY_SENSITIVITY_SWITCH, value); }

int GameSettings::CountCoin() { return GetInt(KEY_COUNT_COIN, INIT_COIN); }
void GameSettings::SetCountCoin(int value) { SetInt(KEY_COUNT_COIN, value); }
int GameSettings::CountDiamond() { return GetInt(KEY_COUNT_DIAMOND, INIT_DIAMOND); }
void GameSettings::SetCountDiamond(int value) { SetInt(KEY_COUNT_DIAMOND, value); }
int GameSettings::CountPower() { return GetInt(KEY_COUNT_POWER, INIT_POWER); }
void GameSettings::SetCountPower(int value) { SetInt(KEY_COUNT_POWER, value); }

std::string GameSettings::SignInDataTime() { return Prefs::Current().GetString(KEY_SIGNIN_DATE_TIME, ""); }
void GameSettings::SetSignInDataTime(const std::string& value) { Prefs::Current().SetString(KEY_SIGNIN_DATE_TIME, value); }
int GameSettings::CountSignIn() { return GetInt(KEY_COUNT_SIGNIN, 0); }
void GameSettings::SetCountSignIn(int value) { SetInt(KEY_COUNT_SIGNIN, value); }
int GameSettings::SigninObtainedDate() { return GetInt(KEY_SIGNIN_OBTAINED, 0); }
void GameSettings::SetSigninObtainedDate(int value) { SetInt(KEY_SIGNIN_OBTAINED, value); }

void GameSettings::AddCountCoin(int count) { SetCountCoin(CountCoin() + count); }
void GameSettings::AddCountDiamond(int count) { SetCountDiamond(CountDiamond() + count); }
void GameSettings::AddCountPower(int count) { SetCountPower(CountPower() + count); }
bool GameSettings::SubCountCoin(int count) { return Sub(KEY_COUNT_COIN, count); }
bool GameSettings::SubCountDiamond(int count) { return Sub(KEY_COUNT_DIAMOND, count); }
bool GameSettings::SubCountPower(int count) { return Sub(KEY_COUNT_POWER, count); }

std::string GameSettings::FormatNum(int num) {
    // Negative numbers also leave here, written out in full.
    if (num < 1000) return std::to_string(num);
    if (num <= 999999) return Scaled(num, 1000.0f, 'k');
    if (num <= 999999999) return Scaled(num, 1000000.0f, 'm');
    // The largest 32-bit int, 2147483647, comes out as "2.1b".
    return Scaled(num, 1000000000.0f, 'b');
}

}  // namespace kr
