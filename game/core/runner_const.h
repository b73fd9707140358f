#pragma once
// RunnerConst: the numbers several race pieces share. A road object's collider layer says
// what touching it does (see Runner_Player's contact handling).
namespace kr {

struct RunnerConst {
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_AI = 10;
    static constexpr int LAYER_PLAYER = 11;
    static constexpr int LAYER_CAR = 12;
    static constexpr int LAYER_BARRIER = 13;
    static constexpr int LAYER_ROAD = 14;
    static constexpr int LAYER_FINISH = 15;
    static constexpr int LAYER_BOOST1 = 16;
    static constexpr int LAYER_BOOST2 = 17;
    static constexpr int LAYER_BOOST3 = 18;
    static constexpr int LAYER_BOOST4 = 19;
    static constexpr int LAYER_MISSILE = 20;
    static constexpr int LAYER_ROCKET = 21;
    static constexpr int LAYER_BOSS = 22;
    static constexpr int LAYER_ROCKETBOOST = 23;
    static constexpr int LAYER_TREASUREBOX = 24;
    static constexpr int LAYER_DIAMOND = 25;

    static constexpr const char* SCENE_MAIN = "SceneTest";
    static constexpr const char* SCENE_WELCOME = "Welcome";
    static constexpr const char* SCENE_STORE = "Store";

    static constexpr int STANDING_REWARD_COIN_1ST = 100;
    static constexpr int STANDING_REWARD_COIN_STEP = 5;
    static constexpr int KILL_REWARD_COIN = 50;
    static constexpr int BOSS_REWARD_DIAMOND = 300;
    static constexpr int BONUS_LEVEL_DIAMOND_COUNT = 100;
    static constexpr int ADS_DOUBLE_MIN = 2;
    static constexpr int ADS_DOUBEL_MAX = 5;  // exclusive
    static constexpr int BOSS_BLOOD_BASE = 5000;
    static constexpr int BOSS_POWER_BASE = 150;
    static constexpr float AI_POWER_SCALE = 0.5f;

    // Diamonds a treasure box is worth in the reward summary.
    static constexpr int TREASURE_BOX_DIAMOND = 50;
};

}  // namespace kr
