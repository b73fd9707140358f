#pragma once
// GameSettings: the user's switches, steering sensitivity, daily sign-in bookkeeping and
// the wallet (coins, diamonds, powers). Nothing is cached: every get reads the preference
// store and every set writes it at once.
#include <string>

namespace kr {

class GameSettings {
public:
    static constexpr int INIT_COIN = 0;
    static constexpr int INIT_DIAMOND = 0;
    static constexpr int INIT_POWER = 0;

    static constexpr const char* KEY_MUSIC_SWITCH = "KEY_MUSIC_SWITCH";
    static constexpr const char* KEY_SOUND_SWITCH = "KEY_SOUND_SWITCH";
    static constexpr const char* KEY_VIBRATE_SWITCH = "KEY_VIBRATE_SWITCH";
    static constexpr const char* KEY_SENSITIVITY_SWITCH = "KEY_SENSITIVITY_SWITCH";
    static constexpr const char* KEY_COUNT_COIN = "KEY_COUNT_COIN";
    static constexpr const char* KEY_COUNT_DIAMOND = "KEY_COUNT_DIAMOND";
    static constexpr const char* KEY_COUNT_POWER = "KEY_COUNT_POWER";
    static constexpr const char* KEY_SIGNIN_DATE_TIME = "KEY_SIGNIN_DATE_TIME";
    static constexpr const char* KEY_COUNT_SIGNIN = "KEY_COUNT_SIGNIN";
    static constexpr const char* KEY_SIGNIN_OBTAINED = "KEY_SIGNIN_OBTAINED";

    // 1 = on, 0 = off; default on.
    static int MusicSwitch();
    static void SetMusicSwitch(int value);
    static int SoundSwitch();
    static void SetSoundSwitch(int value);
    static int VibrateSwitch();
    static void SetVibrateSwitch(int value);
    // Steering sensitivity factor; default 1.
    static float SensitivityValue();
    static void SetSensitivityValue(float value);

    static int CountCoin();
    static void SetCountCoin(int value);
    static int CountDiamond();
    static void SetCountDiamond(int value);
    static int CountPower();
    static void SetCountPower(int value);

    // Short date string ("12/23/2026") of the day the last sign-in reward was collected.
    static std::string SignInDataTime();
    static void SetSignInDataTime(const std::string& value);
    // Sign-in rewards collected so far (never reset).
    static int CountSignIn();
    static void SetCountSignIn(int value);
    // Day of the year (1..366) of the last collected sign-in reward.
    static int SigninObtainedDate();
    static void SetSigninObtainedDate(int value);

    // balance += count (no bound, no sign check).
    static void AddCountCoin(int count);
    static void AddCountDiamond(int count);
    static void AddCountPower(int count);
    // False with nothing changed when the balance is below count; a balance equal to the
    // price is enough.
    static bool SubCountCoin(int count);
    static bool SubCountDiamond(int count);
    static bool SubCountPower(int count);

    // Compact number text: "999", "1.0k", "1.2m", "2.0b".
    static std::string FormatNum(int num);
    static std::string CountCoinStr() { return FormatNum(CountCoin()); }
    static std::string CountDiamondStr() { return FormatNum(CountDiamond()); }
    static std::string CountPowerStr() { return FormatNum(CountPower()); }
};

}  // namespace kr
