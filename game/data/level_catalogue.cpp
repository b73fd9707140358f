/*
 * Builds the tables of the 20 regular levels and of the challenges in one pass. Section names are
 * grouped into lists, lists into over and road themes, and riders with motors and weapons into AI
 * tiers, which fill the slots of a level. The upper tables point at the lower ones instead of
 * copying them, so the catalogue must stay at the address where it was built.
 */
#include "game/data/level_catalogue.h"

#include <array>
#include <initializer_list>

#include "engine/core/log.h"

namespace kr {
namespace {

// The longest themes below have ten sections, so each one ends in at least one null.
constexpr size_t kOverThemeEntries = 11;

// Lists the sections in road order and pads with nulls up to the theme size.
LevelData::OverGroups Theme(std::initializer_list<const LevelData::SectionList*> sections) {
    // A theme of more than 11 sections is logged and then cut by the resize, which would also
    // leave it without a closing null.
    LevelData::OverGroups theme(sections);
    if (theme.size() > kOverThemeEntries) Log::Error("LevelCatalogue: over-group theme has {} sections", theme.size());
    theme.resize(kOverThemeEntries, nullptr);
    return theme;
}

// Unlike Theme this logs nothing, so the count should stay at 10 or less to keep a null at the
// end.
LevelData::OverGroups Repeat(const LevelData::SectionList* sections, int count) {
    LevelData::OverGroups theme(size_t(count), sections);
    theme.resize(kOverThemeEntries, nullptr);
    return theme;
}

// Numbering starts at 1: ("Start_", 4) gives Start_1 to Start_4.
LevelData::SectionList Numbered(const std::string& prefix, int count) {
    LevelData::SectionList names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Written (motor, weapon, rider), as the tier tables read.
struct Entry {
    int motor, weapon, rider;
};

}  // namespace

LevelCatalogue::LevelCatalogue() {
    Start = Numbered("Start_", 4);
    BarrierLess = Numbered("Barrier_Less_", 2);
    BarrierMore = Numbered("Barrier_More_", 3);
    SpeedLess = Numbered("Speed_Less_", 2);
    SpeedMore = Numbered("Speed_More_", 2);
    TruckLess = Numbered("Truck_Less_", 2);
    TruckMore = Numbered("Truck_More_", 2);
    DiamondLess = Numbered("Diamond_Less_", 2);
    DiamondMore = Numbered("Diamond_More_", 2);
    DiamondEnd = Numbered("Diamond_End_", 2);
    Treasure = Numbered("Treasure_", 2);
    Empty = {""};

    Road_Bridge = {"Road_City_Bridge_1"};
    Road_Living = Numbered("Road_City_Living_", 4);
    Road_CBD = Numbered("Road_City_CBD_", 4);
    Road_Office = Numbered("Road_City_Office_", 4);
    // The bridge comes once, at the front, followed by three rounds of the other road kinds,
    // though not in the same order each time as written: CBD, Living, Office. Road themes get no
    // null padding, so their size is their real length.
    RoadThemeMixed = {&Road_Bridge, &Road_CBD, &Road_Living, &Road_Office, &Road_CBD,
                      &Road_Living, &Road_Office, &Road_CBD, &Road_Living, &Road_Office};
    RoadThemeCBD = {&Road_CBD};
    RoadThemeLiving = {&Road_Living};
    RoadThemeOffice = {&Road_Office};

    // Short names for the addresses of the section lists, to keep the rows below readable. E
    // points at a real list and takes up a place in the road order, unlike the null padding.
    const SectionList *S = &Start, *E = &Empty, *BL = &BarrierLess, *BM = &BarrierMore, *SL = &SpeedLess,
                      *SM = &SpeedMore, *TL = &TruckLess, *TM = &TruckMore, *DL = &DiamondLess, *DM = &DiamondMore,
                      *DE = &DiamondEnd, *T = &Treasure;
    // Six sections followed by five nulls.
    OverThemebeginning1 = Theme({S, E, BL, BL, E, BL});
    OverThemebeginning2 = Theme({S, SL, BL, BL, SM, BM});
    OverThemebeginning3 = Theme({S, BL, BL, BM, SL, BM, BM});
    OverThemebeginning4 = Theme({S, BL, SL, BM, SM, BL, T, SM});
    OverThemebeginning5 = Theme({E, DL, DL, DM, DL, DE});
    OverThemebeginning6 = Theme({S, TL, BL, SL, BM, SM, TL, T, SL});
    OverThemebeginning7 = Theme({S, SL, BM, SM, TL, SL, SM, T, SM});
    OverThemebeginning8 = Theme({S, SL, SM, TL, SL, SM, TM, SM, T, SL});
    OverThemebeginning9 = Theme({S, BL, BM, TL, TL, SL, TL, SM, T, SM});
    // Ten E entries and one closing null; the boss theme further down is built the same way.
    OverThemebeginning10 = Repeat(E, 10);
    OverThemeNormal1 = Theme({S, BL, SL, BL, TL, BL, SL, TL, T, SL});
    OverThemeBarrier1 = Theme({S, BL, BL, BM, SL, BL, TL, BM, T, BL});
    OverThemeSpeed1 = Theme({S, SL, SL, SM, TL, SM, BM, SM, T, TL});
    OverThemeTruck1 = Theme({S, TL, SL, TL, BL, SL, SM, TM, T, TL});
    OverThemeDiamond = Theme({E, DL, DL, DM, DL, DE});
    OverThemeNormal2 = Theme({S, BL, SM, BM, TL, BL, SM, TM, T, SL});
    OverThemeBarrier2 = Theme({S, BM, BL, BM, SM, BL, TM, BM, T, BL});
    // Same order as OverThemeSpeed1 but a list of its own, so a change to one does not reach the
    // other. OverThemeTruck2 and OverThemeTruck1 are alike in the same way.
    OverThemeSpeed2 = Theme({S, SL, SL, SM, TL, SM, BM, SM, T, TL});
    OverThemeTruck2 = Theme({S, TL, SL, TL, BL, SL, SM, TM, T, TL});
    OverThemeBoss = Repeat(E, 10);
    TestChallenges = Theme({S, BL, SL, BL, TL, BL, SL, TL, T, SL});

    // Creates one entry in infos_ for each row and collects pointers to them. The tiers keep these
    // pointers, so infos_ has to be a container that leaves its elements in place while it grows.
    auto tier = [this](std::initializer_list<Entry> entries) {
        AITier t;
        for (const Entry& e : entries) {
            // The order changes here: rows read motor, weapon, rider, but the constructor is given
            // motor, rider, weapon. {0, 1, 7} is passed on as 0, 7, 1.
            infos_.emplace_back(e.motor, e.rider, e.weapon);
            t.push_back(&infos_.back());
        }
        return t;
    };
    // Each tier ends up with 16 entries. This one uses motors and weapons 0 to 2 with riders 5 to
    // 8.
    AiRookie = tier({{0, 0, 5}, {1, 1, 6}, {0, 1, 7}, {1, 0, 8}, {0, 0, 5}, {1, 1, 6}, {2, 2, 7}, {0, 2, 8},
                     {1, 1, 5}, {2, 0, 6}, {0, 0, 7}, {1, 1, 8}, {2, 2, 5}, {0, 2, 6}, {1, 1, 7}, {2, 0, 8}});
    // Named so that it can be passed twice; the values behind an initializer list live as long as
    // the list initialized from the braces.
    const std::initializer_list<Entry> easy = {{0, 0, 5}, {1, 1, 6}, {2, 2, 7}, {3, 3, 8},
                                               {0, 3, 5}, {1, 2, 6}, {2, 1, 7}, {3, 0, 8}};
    AiEasy = tier(easy);
    const AITier easyAgain = tier(easy);  // the same eight again, as separate instances
    // Eight and eight make the 16 entries of the other tiers. Only pointers are copied, so it does
    // no harm that easyAgain ends with the constructor.
    AiEasy.insert(AiEasy.end(), easyAgain.begin(), easyAgain.end());
    AiNormal = tier({{4, 4, 9}, {5, 5, 10}, {6, 8, 11}, {7, 9, 9}, {4, 9, 9}, {5, 8, 10}, {6, 5, 11}, {7, 4, 9},
                     {4, 4, 9}, {5, 5, 10}, {6, 8, 11}, {7, 9, 9}, {4, 9, 4}, {5, 8, 3}, {6, 5, 2}, {7, 4, 1}});
    // Motors 8 to 11 with weapons 13, 14 and 18, none of which appear in the lower tiers.
    AiHard = tier({{8, 13, 10}, {9, 14, 11}, {10, 18, 10}, {11, 18, 11}, {8, 14, 1}, {9, 13, 2}, {10, 13, 3},
                   {11, 14, 4}, {8, 18, 9}, {9, 18, 11}, {10, 14, 10}, {11, 13, 9}, {8, 13, 1}, {9, 14, 2},
                   {10, 18, 3}, {11, 18, 4}});

    // Each level list has eight slots, and each slot names the tier it draws on. Difficulty rises
    // by shifting slots to higher tiers: seven rookie and one easy at first, three easy, four
    // normal and one hard at the end.
    const AITier *R = &AiRookie, *Ea = &AiEasy, *N = &AiNormal, *H = &AiHard;
    RookieLevelAi = {R, R, R, R, R, R, R, Ea};
    EasyLevelAi = {R, R, Ea, Ea, Ea, Ea, Ea, N};
    NormalLevelAi = {R, Ea, Ea, Ea, Ea, N, N, N};
    HardLevelAi = {Ea, Ea, Ea, N, N, N, N, H};

    using T_ = LevelData::LEVELTYPE;
    using R_ = LevelData::ROADTYPE;
    const char* map = "SceneTest";
    struct Row {
        T_ type;
        const OverGroups* over;
        const RoadGroups* road;
        R_ roadType;
        const AISlots* ai;
    };
    // Row order is level order. DIAMOND levels stand at indexes 4 and 14 and BOSS levels at 9 and
    // 19. The opponents get harder down the table: six rows of rookie slots, seven of easy, five
    // of normal and two of hard.
    const Row rows[] = {
        {T_::NORMAL, &OverThemebeginning1, &RoadThemeMixed, R_::SEQUENCE, &RookieLevelAi},
        {T_::NORMAL, &OverThemebeginning2, &RoadThemeMixed, R_::LOOP, &RookieLevelAi},
        {T_::NORMAL, &OverThemebeginning3, &RoadThemeLiving, R_::LOOP, &RookieLevelAi},
        {T_::NORMAL, &OverThemebeginning4, &RoadThemeCBD, R_::LOOP, &RookieLevelAi},
        {T_::DIAMOND, &OverThemebeginning5, &RoadThemeMixed, R_::SEQUENCE, &RookieLevelAi},
        {T_::NORMAL, &OverThemebeginning6, &RoadThemeMixed, R_::LOOP, &RookieLevelAi},
        {T_::NORMAL, &OverThemebeginning7, &RoadThemeLiving, R_::LOOP, &EasyLevelAi},
        {T_::NORMAL, &OverThemebeginning8, &RoadThemeMixed, R_::LOOP, &EasyLevelAi},
        {T_::NORMAL, &OverThemebeginning9, &RoadThemeMixed, R_::LOOP, &EasyLevelAi},
        {T_::BOSS, &OverThemebeginning10, &RoadThemeOffice, R_::LOOP, &EasyLevelAi},
        {T_::NORMAL, &OverThemeNormal1, &RoadThemeMixed, R_::SEQUENCE, &EasyLevelAi},
        {T_::NORMAL, &OverThemeBarrier1, &RoadThemeMixed, R_::LOOP, &EasyLevelAi},
        {T_::NORMAL, &OverThemeSpeed1, &RoadThemeLiving, R_::LOOP, &EasyLevelAi},
        {T_::NORMAL, &OverThemeTruck1, &RoadThemeCBD, R_::LOOP, &NormalLevelAi},
        {T_::DIAMOND, &OverThemeDiamond, &RoadThemeMixed, R_::SEQUENCE, &NormalLevelAi},
        {T_::NORMAL, &OverThemeNormal2, &RoadThemeMixed, R_::LOOP, &NormalLevelAi},
        {T_::NORMAL, &OverThemeBarrier2, &RoadThemeLiving, R_::LOOP, &NormalLevelAi},
        {T_::NORMAL, &OverThemeSpeed2, &RoadThemeMixed, R_::LOOP, &NormalLevelAi},
        {T_::NORMAL, &OverThemeTruck2, &RoadThemeMixed, R_::LOOP, &HardLevelAi},
        {T_::BOSS, &OverThemeBoss, &RoadThemeOffice, R_::LOOP, &HardLevelAi},
    };
    // With room for all rows up front, no level has to move while the list is filled.
    datas.reserve(std::size(rows));
    // The road type goes before the road theme here, the reverse of their order in Row. The rows
    // end with the constructor, but the pointers in them lead to the catalogue's own tables.
    for (const Row& r : rows) datas.emplace_back(r.type, map, r.over, r.roadType, r.road, r.ai);
    challenges.reserve(LevelData::CHALLENGE_COUNT);
    // All challenges start out alike, with the section order of OverThemeNormal1 and the easy
    // slots.
    for (int i = 0; i < LevelData::CHALLENGE_COUNT; ++i)
        challenges.emplace_back(T_::CHALLENGE, map, &TestChallenges, R_::SEQUENCE, &RoadThemeMixed, &EasyLevelAi);
}

}  // namespace kr
