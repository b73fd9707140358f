#pragma once
// Every table behind LevelData: section name lists, road scenery, themes, opponent tiers,
// slot tables and the levels themselves. Built once (LevelData::Catalogue()); the members
// point at one another, so the object never moves.
#include <deque>
#include <vector>

#include "game/data/level_data.h"

namespace kr {

struct LevelCatalogue {
    using SectionList = LevelData::SectionList;
    using OverGroups = LevelData::OverGroups;
    using RoadGroups = LevelData::RoadGroups;
    using AIInfo = LevelData::AIInfo;
    using AITier = LevelData::AITier;
    using AISlots = LevelData::AISlots;

    LevelCatalogue();
    LevelCatalogue(const LevelCatalogue&) = delete;
    LevelCatalogue& operator=(const LevelCatalogue&) = delete;

    // Road content sections (resource names).
    SectionList Start, BarrierLess, BarrierMore, SpeedLess, SpeedMore, TruckLess, TruckMore, DiamondLess,
        DiamondMore, DiamondEnd, Treasure, Empty;

    // Road scenery.
    SectionList Road_Bridge, Road_Living, Road_CBD, Road_Office;
    RoadGroups RoadThemeMixed, RoadThemeCBD, RoadThemeLiving, RoadThemeOffice;

    // Over-group themes: 11 entries each, null after the last section.
    OverGroups OverThemebeginning1, OverThemebeginning2, OverThemebeginning3, OverThemebeginning4,
        OverThemebeginning5, OverThemebeginning6, OverThemebeginning7, OverThemebeginning8, OverThemebeginning9,
        OverThemebeginning10, OverThemeNormal1, OverThemeBarrier1, OverThemeSpeed1, OverThemeTruck1,
        OverThemeDiamond, OverThemeNormal2, OverThemeBarrier2, OverThemeSpeed2, OverThemeTruck2, OverThemeBoss,
        TestChallenges;

    // Opponent tiers (16 entries each) and the slot tables built from them (8 slots).
    AITier AiRookie, AiEasy, AiNormal, AiHard;
    AISlots RookieLevelAi, EasyLevelAi, NormalLevelAi, HardLevelAi;

    std::vector<LevelData> datas;       // 20 progression levels
    std::vector<LevelData> challenges;  // 9 challenge steps

private:
    std::deque<AIInfo> infos_;  // owns every AIInfo; a deque keeps their addresses
};

}  // namespace kr
