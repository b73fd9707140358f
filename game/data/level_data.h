#pragma once
// LevelData: one playable level, and the static catalogue of all of them (20 progression
// levels, 9 challenge steps) with the player's persisted place in it.
//
//   const LevelData& level = LevelData::CurrentLevel();
//   for (int k = 0; k < level.OverGroupLength(); ++k) ...  // entry k may be null: the end
//   const LevelData::AIInfo* ai = level.RandomAI(slot);
//
// The catalogue is built in code on first use and never changes. The tables hold shared
// pieces (section lists, themes, opponent tiers) by pointer, so the same theme in two
// levels is the same object, and a null over-group entry ends the road.
#include <string>
#include <vector>

namespace kr {

class StoreObject;
struct LevelCatalogue;

class LevelData {
public:
    enum class LEVELTYPE : int { NORMAL = 0, DIAMOND = 1, BOSS = 2, CHALLENGE = 3 };
    enum class ROADTYPE : int { LOOP = 0, SEQUENCE = 1 };

    // One opponent configuration: catalogue indexes of its motor, weapon and rider.
    // Shared between tiers and compared by identity.
    class AIInfo {
    public:
        // Note the argument order: motor, rider, weapon.
        AIInfo(int motor, int rider, int weapon) : motorID(motor), weaponID(weapon), riderID(rider) {}

        const int motorID;
        const int weaponID;
        const int riderID;

        StoreObject* Motor() const;
        StoreObject* Weapon() const;
        StoreObject* Rider() const;
    };

    using SectionList = std::vector<std::string>;
    // Road content sections in road order; entry k lists the names section k is drawn from.
    using OverGroups = std::vector<const SectionList*>;
    // Road scenery: each entry lists the scenery names one is drawn from.
    using RoadGroups = std::vector<const SectionList*>;
    using AITier = std::vector<const AIInfo*>;
    // Entry i: the tier AI slot i draws from.
    using AISlots = std::vector<const AITier*>;

    static constexpr int CHALLENGE_IDLE = 0;
    static constexpr int CHALLENGE_GOING = 1;
    static constexpr int CHALLENGE_DEAD = 2;
    static constexpr int PROGRESSION_COUNT = 20;
    static constexpr int CHALLENGE_COUNT = 9;
    // Length of a boss level's endless road.
    static constexpr float BOSS_LENGTH = 200000.0f;

    LevelData(LEVELTYPE type, std::string map, const OverGroups* overGroups, ROADTYPE roadType,
              const RoadGroups* roadGroups, const AISlots* aiList);

    const LEVELTYPE type;
    const std::string map;
    const float length;
    const OverGroups* const overGroups;
    const RoadGroups* const roadGroups;
    const ROADTYPE roadType;
    const AISlots* const aiList;

    // Position of the first null entry + 1, or the entry count when there is none.
    int OverGroupLength() const;
    // A uniformly random entry of the tier of AI slot index (0..7); null with an error
    // line for a slot the level does not have.
    const AIInfo* RandomAI(int index) const;

    // The catalogue.
    static const LevelCatalogue& Catalogue();
    static const std::vector<LevelData>& datas();
    static const std::vector<LevelData>& challenges();

    // Persisted progress, read and written straight through the preference store.
    static int CurrentIndex();
    static void SetCurrentIndex(int value);
    static int ChallengeState();
    static void SetChallengeState(int value);
    static int ChallengeIndex();
    static void SetChallengeIndex(int value);
    static int ChallengeChance();
    static void SetChallengeChance(int value);

    // datas[i] for i < 20; after that the last ten levels repeat in order for ever.
    static const LevelData& CurrentLevel();
    static const LevelData& ChallengeLevel();

    // The preference keys.
    static constexpr const char* KEY_LEVEL_INDEX = "KEY_LEVEL_INDEX";
    static constexpr const char* KEY_CHALLENGE_STATE = "KEY_CHALLENGE_STATE";
    static constexpr const char* KEY_CHALLENGE_INDEX = "KEY_CHALLENGE_INDEX";
    static constexpr const char* KEY_CHALLENGE_CHANCE = "KEY_CHALLENGE_CHANCE";
};

}  // namespace kr
