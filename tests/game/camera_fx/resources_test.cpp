// Every resource this module ships loads cleanly: no error or warning line names a file, a
// key or a clip, and each carries the component the game looks for.
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/fx/particle_system.h"
#include "fx_fixture.h"
#include "game/camera_fx/bgm_sound.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/camera_shake.h"
#include "game/camera_fx/effects_resource.h"
#include "game/camera_fx/sound_resource.h"
#include "game/camera_fx/weapon_effects.h"

namespace kr {
namespace {

// Instantiates each listed resource, runs it for one frame and fails on a missing component or on
// a log line above Info level. The list joins fixed paths for the rig, sounds and effects with the
// weapon effect paths supplied by the game code. All cases share one engine and run in order
// inside a single test.
class FxResourcesTest : public FxTest {};

TEST_F(FxResourcesTest, EveryShippedResourceLoadsWithoutComplaint) {
    struct Case {
        std::string path;
        // Says whether the instance carries what the game looks up on it. For effects and
        // projectile parts a particle system among the children will do, while a weapon effect
        // needs one on its root object.
        std::function<bool(GameObject*)> has;
    };
    std::vector<Case> cases = {
        {"Camera/CameraRig", [](GameObject* g) { return g->GetComponent<CameraFollow>() && g->GetComponent<CameraShake>(); }},
        {"Effects/EffectsResource", [](GameObject* g) { return g->GetComponent<EffectsResource>() != nullptr; }},
        {"Sounds/SoundResource", [](GameObject* g) { return g->GetComponent<SoundResource>() != nullptr; }},
        {"BgmSound", [](GameObject* g) { return g->GetComponent<BgmSound>() != nullptr; }},
    };
    for (const char* effect : {"Wind", "Dash", "Road", "Smoke", "MotoCrash", "WeaponHit", "CarExplode", "Confetti",
                               "RocketGet", "Upgrade", "DiamondGet"})
        cases.push_back({std::string("Effects/") + effect, [](GameObject* g) {
                             return !g->GetComponentsInChildren<ParticleSystem>(true).empty();
                         }});
    // Parts for the weapons' projectile templates: flying bodies, trails, muzzle flashes, impacts.
    for (const char* part : {"BulletBody", "BulletImpact", "GunMuzzle", "RocketBody", "RocketTrail", "RocketImpact"})
        cases.push_back({std::string("Effects/Projectile/") + part, [](GameObject* g) {
                             return !g->GetComponentsInChildren<ParticleSystem>(true).empty();
                         }});
    // Called before the paths are listed and loaded. Because they come from WeaponEffectPaths, an
    // effect added there is tested without a change here.
    RegisterWeaponEffects();
    for (const std::string& p : WeaponEffectPaths())
        cases.push_back({p, [](GameObject* g) { return g->GetComponent<ParticleSystem>() != nullptr; }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Opened before loading and closed with each case, so messages from the load itself are
        // counted under the right path.
        LogCapture capture;
        GameObject* g = InstantiateResource(c.path);
        // A null instance ends the whole test, so the paths after it are not tried in that run.
        ASSERT_NE(g, nullptr);
        // Also catches complaints that come up only when the components first run. Earlier
        // instances are still alive and run in this frame too.
        Frames(1);
        EXPECT_TRUE(c.has(g));
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
        EXPECT_EQ(capture.CountLevel(LogLevel::Warn), 0);
        // The counts only say that something was logged; this loop puts the text of each line into
        // the failure.
        for (const LogLine& l : capture.lines())
            if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
    }
}

}  // namespace
}  // namespace kr
