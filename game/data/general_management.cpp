/*
 * Holds one sprite atlas for the process and hands out sprites from it by name, passes vibration
 * requests to the platform when the setting allows, and keeps a back-to-root value outside the
 * instance.
 */
#include "game/data/general_management.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/static_state.h"
#include "engine/render/sprite_atlas.h"
#include "game/data/game_settings.h"
#include "game/platform/platform_util.h"

namespace kr {
namespace {

GeneralManagement::Back2Root& BackRootValue() {
    static GeneralManagement::Back2Root value = GeneralManagement::Back2Root::DEFAULT;
    return value;
}

// The reset goes through BackRootValue(), so the lambda reaches the same static that BackRoot()
// and SetBackRoot() use.
const bool kResets = StaticState::ResetOnShutdown([] { BackRootValue() = GeneralManagement::Back2Root::DEFAULT; });

}  // namespace

GeneralManagement::GeneralManagement() { LoadStoreAtlas(); }

GeneralManagement& GeneralManagement::Instance() {
    static GeneralManagement mGeneralManagement;
    return mGeneralManagement;
}

std::shared_ptr<Sprite> GeneralManagement::GetStoreSprite(const std::string& name) const {
    if (!mStoreAtlas || !mStoreAtlas->Has(name)) return nullptr;
    return mStoreAtlas->Get(name);
}

void GeneralManagement::LoadStoreAtlas() {
    // A load that yields null leaves the pointer empty, so a later call tries again;
    // GetStoreSprite itself never does.
    if (mStoreAtlas) return;
    mStoreAtlas = Resources::LoadAsset<SpriteAtlas>(ATLAS_PATH);
}

void GeneralManagement::Vibrate() {
    Log::Info("Vibrate ============ ");
    if (GameSettings::VibrateSwitch() == 1) PlatformUtil::Instance()->Sys_Vibrate(100);
}

GeneralManagement::Back2Root GeneralManagement::BackRoot() { return BackRootValue(); }
void GeneralManagement::SetBackRoot(Back2Root value) { BackRootValue() = value; }

}  // namespace kr
