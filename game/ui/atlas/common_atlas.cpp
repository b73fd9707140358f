#include "game/ui/atlas/common_atlas.h"

#include "game/ui/atlas/common_atlas_icons.h"
#include "game/ui/atlas/hud_icons.h"
#include "game/ui/atlas/tutorial_icons.h"

namespace kr {
namespace {

constexpr int kIconSize = 64;
constexpr int kLargeIconSize = 128;
constexpr int kBadgeSize = 96;
constexpr float kBadgeBorder = 36.0f;  // keeps the rounded corners when the badge is sliced

// The attribute icon names: the first carries a space, as the catalogues spell it.
const char* const kAttributeIcons[] = {"store_ icon1", "store_icon2", "store_icon3",
                                       "store_icon4", "store_icon5", "store_icon6"};

std::string KillCountName(int n) { return "game_x" + std::to_string(n); }
std::string MissionName(int n) { return "game_mission_" + std::to_string(n); }

}  // namespace

std::vector<std::string> CommonAtlas::SpriteNames() {
    std::vector<std::string> names = {"icon_gold", "img_gold02", "icon_gem", "img_gem02", "img_attributes_BG",
                                      "img_attributes_BG01"};
    for (const char* n : kAttributeIcons) names.emplace_back(n);
    for (int i = 1; i <= 6; ++i) names.push_back(MissionName(i));
    for (int i = 1; i <= MAX_KILL_COUNT; ++i) names.push_back(KillCountName(i));
    for (const char* n : {"icon_video", "icon_pause", "icon_aim", "icon_heart", "icon_skull", "img_disc"}) names.emplace_back(n);
    for (const char* n : {"tutorial_arrow", "tutorial_drag", "tutorial_hold"}) names.emplace_back(n);
    return names;
}

SpriteAtlasPtr CommonAtlas::Build() {
    SpriteAtlasBuilder b(PATH);
    b.Add("icon_gold", atlas::DrawCoin(kIconSize));
    b.Add("img_gold02", atlas::DrawCoin(kLargeIconSize));
    b.Add("icon_gem", atlas::DrawGem(kIconSize));
    b.Add("img_gem02", atlas::DrawGem(kLargeIconSize));
    const SpriteBorder border{kBadgeBorder, kBadgeBorder, kBadgeBorder, kBadgeBorder};
    b.Add("img_attributes_BG", atlas::DrawAttributeBackground(kBadgeSize, false), border);
    b.Add("img_attributes_BG01", atlas::DrawAttributeBackground(kBadgeSize, true), border);
    for (int i = 0; i < 6; ++i) b.Add(kAttributeIcons[i], atlas::DrawAttributeIcon(i + 1, kIconSize));
    for (int i = 1; i <= 6; ++i) b.Add(MissionName(i), atlas::DrawMissionIcon(i, kIconSize));
    for (int i = 1; i <= MAX_KILL_COUNT; ++i) b.Add(KillCountName(i), atlas::DrawKillCount(i, 96, 64));
    b.Add("icon_video", atlas::DrawVideoIcon(kIconSize));
    b.Add("icon_pause", atlas::DrawPauseIcon(kIconSize));
    b.Add("icon_aim", atlas::DrawAimIcon(kLargeIconSize));
    b.Add("icon_heart", atlas::DrawHeartIcon(kIconSize));
    b.Add("icon_skull", atlas::DrawSkullIcon(kIconSize));
    b.Add("img_disc", atlas::DrawDisc(kLargeIconSize));
    b.Add("tutorial_arrow", atlas::DrawPointArrow(kLargeIconSize));
    b.Add("tutorial_drag", atlas::DrawDragIcon(kLargeIconSize));
    b.Add("tutorial_hold", atlas::DrawHoldIcon(kLargeIconSize));
    return b.Build();
}

void CommonAtlas::RegisterLoader() { SpriteAtlas::RegisterBuilder(PATH, &CommonAtlas::Build); }

namespace {
// The comma expression runs the registration and then yields true, which gives the call a variable
// to initialise.
[[maybe_unused]] const bool kLoaderRegistered = (CommonAtlas::RegisterLoader(), true);
}  // namespace

}  // namespace kr
