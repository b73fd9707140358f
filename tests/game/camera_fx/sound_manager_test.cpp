// Per-racer sounds with the real sound resource, against the null audio backend.
#include "game/camera_fx/sound_manager.h"

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "fx_fixture.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/game_sounds.h"
#include "game/data/game_settings.h"
#include "game/data/weapon_data.h"

namespace kr {
namespace {

const StoreObject* WeaponByName(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

class SoundManagerTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        GameObject* resObj = InstantiateResource("Sounds/SoundResource");
        ASSERT_NE(resObj, nullptr);
        res_ = resObj->GetComponent<SoundResource>();
        ASSERT_NE(res_, nullptr);
        racerObj_ = GameObject::Create("Racer");
        racer_ = racerObj_->AddComponent<StandInRacer>();
        mgr_ = racerObj_->AddComponent<SoundManager>();
        mgr_->Setup(racer_);
    }
    // Clips playing now, on any source.
    std::multiset<const AudioClip*> Playing() {
        // Raw pointers compare clips by identity, not by content, and a multiset keeps one entry
        // for each voice when a clip sounds twice.
        std::multiset<const AudioClip*> out;
        for (const VoiceInfo& v : Audio::backend().voices()) out.insert(v.clip.get());
        return out;
    }
    // A null clip counts as not playing. A negative check would therefore pass on a clip that was
    // never made, which is why some tests assert the clip first.
    bool IsPlaying(const AudioClipPtr& clip) { return clip && Playing().count(clip.get()) > 0; }

    SoundResource* res_ = nullptr;
    GameObject* racerObj_ = nullptr;
    StandInRacer* racer_ = nullptr;
    SoundManager* mgr_ = nullptr;
};

TEST_F(SoundManagerTest, EveryClipOfTheResourceIsMade) {
    EXPECT_EQ(SoundResource::get(), res_);
    struct List {
        const char* name;
        const std::vector<AudioClipPtr>* clips;
        size_t size;
    };
    // The sizes are exact, because other code indexes these lists by enum value or by a weapon's
    // sound number.
    const List lists[] = {{"ManHit", &res_->ManHit, 4},   {"WomanHit", &res_->WomanHit, 4},
                          {"Attack", &res_->Attack, 3},   {"Bike", &res_->Bike, 2},
                          {"Collider", &res_->Collider, 2}, {"WeaponWave", &res_->WeaponWave, 3}};
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.clips->size(), l.size);
        for (const AudioClipPtr& c : *l.clips) {
            ASSERT_TRUE(c);
            EXPECT_GT(c->length(), 0.02f);
        }
    }
    for (const AudioClipPtr& c : {res_->FinishSound, res_->UpgradeSound, res_->EatDiamond, res_->Crash, res_->EngineLoop,
                                  res_->StartCue, res_->LoseSting})
        EXPECT_TRUE(c);
    // HIT2 is the thrown-off cry: longer than every grunt.
    for (const auto* voices : {&res_->ManHit, &res_->WomanHit})
        for (int i : {0, 2, 3}) EXPECT_GT((*voices)[1]->length(), (*voices)[i]->length() + 0.2f);
    // Every swing index and every gun of the catalogue has its sound.
    for (const StoreObject* w : WeaponData::datas()) {
        SCOPED_TRACE(w->name);
        // An index of -1 marks a weapon without a swing sound, so there is nothing to look up.
        if (w->sound != -1) {
            EXPECT_TRUE(SoundResource::At(res_->WeaponWave, w->sound));
        }
        if (w->attr1 == WeaponData::POWERTYPE_RANGED) {
            EXPECT_TRUE(res_->WeaponSoundByName(w->prefabName));
        }
    }
    // A name that has no weapon sound gives an empty clip instead of a fallback.
    EXPECT_FALSE(res_->WeaponSoundByName("Weapon_Short_01"));
}

TEST_F(SoundManagerTest, SetupAddsTheSixSources) {
    EXPECT_EQ(racerObj_->GetComponents<AudioSource>().size(), 6u);
    for (AudioSource* s : {mgr_->boostStart.get(), mgr_->boostLoop.get(), mgr_->attacked.get(),
                           mgr_->attackStart.get(), mgr_->hitedSource.get(), mgr_->colliderSource.get()})
        ASSERT_NE(s, nullptr);
    // A second set-up reuses them.
    mgr_->Setup(racer_);
    // Had the second call added sources again, the count would be 12.
    EXPECT_EQ(racerObj_->GetComponents<AudioSource>().size(), 6u);
}

TEST_F(SoundManagerTest, SwingSoundFollowsTheWeaponsSoundIndex) {
    struct Case {
        const char* weapon;
        int index;
    };
    const Case cases[] = {{"Boot", 1}, {"Baseball Bat", 1}, {"Steel Pipe", 2}, {"Death", 2}, {"Revolver", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        racer_->weapon = WeaponByName(c.weapon);
        ASSERT_NE(racer_->weapon, nullptr);
        // Checks the catalogue before the manager, so a changed sound index is reported as such
        // and not as a wrong clip.
        ASSERT_EQ(racer_->weapon->sound, c.index);
        // Silences the swing of the previous case. Without it, clip 1 from the bat could still be
        // sounding when the pipe expects clip 2 alone.
        mgr_->attackStart->Stop();
        mgr_->PlayWeaponWave();
        EXPECT_TRUE(IsPlaying(res_->WeaponWave[c.index]));
        for (int other = 0; other < 3; ++other)
            if (other != c.index) {
                EXPECT_FALSE(IsPlaying(res_->WeaponWave[other]));
            }
    }
}

TEST_F(SoundManagerTest, WeaponHitSoundFollowsTheWeaponKind) {
    struct Case {
        const char* weapon;
        SoundResource::AttackClip clip;
    };
    // Only the boot uses SHOE here. The sniper, though a gun, shares SHORT with the bat.
    const Case cases[] = {{"Boot", SoundResource::SHOE},
                          {"Baseball Bat", SoundResource::SHORT},
                          {"Assasin", SoundResource::SHORT},
                          {"Steel Pipe", SoundResource::LONG},
                          {"Muramasa", SoundResource::LONG},
                          {"Sniper", SoundResource::SHORT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        racer_->weapon = WeaponByName(c.weapon);
        mgr_->attacked->Stop();
        mgr_->PlayWeaponHit();
        // Checks all three clips, so exactly the expected one may sound: for the boot, SHOE must
        // play and the other two must not.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(IsPlaying(res_->Attack[k]), k == c.clip) << "clip " << k;
    }
}

// The hurt throttle is shared by both voices: a man's cry holds back a wo's that follows too soon.
TEST_F(SoundManagerTest, HurtAndCollisionSoundsAreThrottled) {
    mgr_->PlayHited(true, SoundResource::HIT1);
    mgr_->PlayHited(false, SoundResource::HIT3);  // within 0.5 s: dropped
    EXPECT_TRUE(IsPlaying(res_->ManHit[0]));
    EXPECT_FALSE(IsPlaying(res_->WomanHit[2]));
    RunFor(0.3f);
    // Still inside the window, 0.3 s after the cry that played, so this one is dropped too.
    mgr_->PlayHited(false, SoundResource::HIT3);
    EXPECT_FALSE(IsPlaying(res_->WomanHit[2]));
    RunFor(0.25f);
    // RunFor rounds 0.25 s to 13 frames, so 0.56 s have passed since the first cry but only 0.26 s
    // since the last dropped one. Playing now shows that a dropped call does not restart the
    // window.
    mgr_->PlayHited(false, SoundResource::HIT3);
    EXPECT_TRUE(IsPlaying(res_->WomanHit[2]));

    // Comes straight after a hurt sound and still plays, so collisions keep a throttle of their
    // own. The rock that follows at once is dropped.
    mgr_->PlayCollider(SoundResource::Box);
    mgr_->PlayCollider(SoundResource::Rock);
    EXPECT_TRUE(IsPlaying(res_->Collider[SoundResource::Box]));
    EXPECT_FALSE(IsPlaying(res_->Collider[SoundResource::Rock]));
    RunFor(0.52f);
    mgr_->PlayCollider(SoundResource::Rock);
    EXPECT_TRUE(IsPlaying(res_->Collider[SoundResource::Rock]));
}

TEST_F(SoundManagerTest, OneShotsPlayTheirClips) {
    struct Case {
        const char* what;
        std::function<void()> play;
        AudioClipPtr clip;
    };
    racer_->weapon = WeaponByName("Revolver");
    const std::vector<Case> cases = {
        {"upgrade", [&] { mgr_->PlayUpgradeSound(); }, res_->UpgradeSound},
        {"finish", [&] { mgr_->PlayFinishSound(); }, res_->FinishSound},
        {"diamond", [&] { mgr_->PlayEatDiamond(); }, res_->EatDiamond},
        {"crash", [&] { mgr_->PlayCrash(); }, res_->Crash},
        {"reload", [&] { mgr_->PlayWeaponReload("Weapon_Gun01_01"); }, res_->WeaponSoundByName("Weapon_Gun01_01")},
        {"attack", [&] { mgr_->PlayAttack(SoundResource::LONG); }, res_->Attack[SoundResource::LONG]},
    };
    // Nothing is stopped between cases. That is fine because each one asks only whether its own
    // clip is sounding, whatever else is still playing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.clip);
        c.play();
        EXPECT_TRUE(IsPlaying(c.clip));
    }
}

TEST_F(SoundManagerTest, BoostPlaysTheStartClipThenTheLoop) {
    const AudioClipPtr& start = res_->Bike[SoundResource::ACCEL_START];
    const AudioClipPtr& loop = res_->Bike[SoundResource::ACCEL_LOOP];
    mgr_->PlayBoost();
    EXPECT_TRUE(mgr_->boostStart->isPlaying());
    EXPECT_EQ(mgr_->boostStart->clip(), start);
    EXPECT_FALSE(mgr_->boostLoop->isPlaying());
    // The loop comes in just before the start clip ends, on real time: a hit-stop or a pause
    // does not hold it back.
    Time::setTimeScale(0.0f);
    // The loop is due one overlap before the start clip ends, which hides the seam between the
    // two.
    const float due = start->length() - SoundManager::BOOST_LOOP_OVERLAP;
    // The checks straddle the due time by about 0.05 s on either side. RunFor rounds to whole 0.02
    // s frames, so a call can be off by up to 0.01 s, which these margins absorb.
    RunFor(due - 0.05f);
    EXPECT_FALSE(mgr_->boostLoop->isPlaying());
    RunFor(0.1f);
    EXPECT_TRUE(mgr_->boostLoop->isPlaying());
    EXPECT_TRUE(mgr_->boostLoop->loop());
    EXPECT_EQ(mgr_->boostLoop->clip(), loop);
    RunFor(3.0f);
    EXPECT_FALSE(mgr_->boostStart->isPlaying());  // the start clip ends by itself
    EXPECT_TRUE(mgr_->boostLoop->isPlaying());
    mgr_->StopBoost();
    EXPECT_FALSE(mgr_->boostLoop->isPlaying());
    // Stopping also takes the clip off the source, beyond merely ending playback.
    EXPECT_FALSE(mgr_->boostLoop->clip());
    EXPECT_FALSE(IsPlaying(loop));
}

TEST_F(SoundManagerTest, ABoostStoppedEarlyNeverStartsItsLoop) {
    mgr_->PlayBoost();
    RunFor(0.1f);
    // At 0.1 s the start clip is still sounding and the loop is only pending, so the stop has to
    // cancel both. The 3 s that follow would reveal a loop left scheduled.
    mgr_->StopBoost();
    EXPECT_FALSE(mgr_->boostStart->isPlaying());
    RunFor(3.0f);
    EXPECT_FALSE(mgr_->boostLoop->isPlaying());
    EXPECT_TRUE(Playing().empty());
}

// The switch is read on every play; a boost loop already roaring stops when it goes off.
TEST_F(SoundManagerTest, SoundSwitchOffSilencesEverySoundButNotTheEffects) {
    mgr_->PlayBoost();
    RunFor(2.0f);
    ASSERT_TRUE(mgr_->boostLoop->isPlaying());
    GameSettings::SetSoundSwitch(0);
    // The running loop is looked at again only after a frame, so the check does not rely on the
    // setter stopping it at once.
    Frames(1);
    EXPECT_FALSE(mgr_->boostLoop->isPlaying());

    // With a weapon in hand, silence from the swing and hit calls comes from the switch and not
    // from a missing weapon.
    racer_->weapon = WeaponByName("Steel Pipe");
    const std::vector<std::function<void()>> plays = {
        [&] { mgr_->PlayBoost(); },
        [&] { mgr_->PlayAttack(SoundResource::SHOE); },
        [&] { mgr_->PlayWeaponHit(); },
        [&] { mgr_->PlayHited(true, SoundResource::HIT2); },
        [&] { mgr_->PlayCollider(SoundResource::Rock); },
        [&] { mgr_->PlayWeaponWave(); },
        [&] { mgr_->PlayWeaponReload("Weapon_Gun01_01"); },
        [&] { mgr_->PlayUpgradeSound(); },
        [&] { mgr_->PlayFinishSound(); },
        [&] { mgr_->PlayEatDiamond(); },
        [&] { mgr_->PlayCrash(); },
    };
    for (size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        plays[i]();
        // Looks at every voice of the backend, so a sound on an unexpected source or with the
        // wrong clip fails as well.
        EXPECT_TRUE(Playing().empty());
    }
    // Effects do not listen to the switch.
    GameObject* effects = InstantiateResource("Effects/EffectsResource");
    ASSERT_NE(effects, nullptr);
    GameObject* nitro = GameObject::Create("nitro_l", racerObj_->transform());
    (void)nitro;
    auto* fx = racerObj_->AddComponent<EffectManager>();
    fx->Setup(racer_, effects->GetComponent<EffectsResource>());
    fx->ShowEffect(EffectsResource::Dash, true, 1.0f);
    EXPECT_TRUE(fx->IsShowing(EffectManager::DashL));

    // Any non-zero value is on.
    GameSettings::SetSoundSwitch(2);
    mgr_->PlayCrash();
    EXPECT_TRUE(IsPlaying(res_->Crash));
}

TEST(GameSoundsTest, ClipsAreMadeOnceAndRegisteredAgainAfterAClear) {
    GameSounds::RegisterEffects();
    // Holding the pointer keeps the clip alive across the clear, so the comparison below is
    // between live objects.
    AudioClipPtr first = AudioClips::Find(SoundNames::CRASH);
    ASSERT_TRUE(first);
    AudioClips::Clear();
    GameSounds::RegisterEffects();
    // The same pointer means the clear emptied only the name table: registering again put back the
    // existing clip instead of making a second one.
    EXPECT_EQ(AudioClips::Find(SoundNames::CRASH), first);
    for (const std::string& name : GameSounds::EffectNames()) {
        SCOPED_TRACE(name);
        AudioClipPtr c = AudioClips::Find(name);
        ASSERT_TRUE(c);
        // Guards against a clip that exists but is silent or nearly so.
        EXPECT_GT(synth::Peak(synth::Signal{c->frequency(), c->samples()}), 0.3f);
    }
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(GameSoundsTest, ClipsMadeInTheBackgroundAreTheOnesRegistered) {
    GameSounds::PrepareInBackground();
    GameSounds::PrepareInBackground();  // a second call starts nothing new
    // Drops names an earlier test may have registered, so the lookups below can succeed only
    // through the two register calls.
    AudioClips::Clear();
    GameSounds::RegisterEffects();
    GameSounds::RegisterMusic();
    std::vector<std::string> names = GameSounds::EffectNames();
    names.push_back(SoundNames::MUSIC_MENU);
    names.push_back(SoundNames::MUSIC_RACE);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        AudioClipPtr c = AudioClips::Find(name);
        ASSERT_TRUE(c);
        // The clip's own name must equal the key it is found under, which catches two clips
        // registered the wrong way round.
        EXPECT_EQ(c->name(), name);
    }
    // Starts from an empty table again to show that registering music does not bring the effects
    // along.
    AudioClips::Clear();
    GameSounds::RegisterMusic();
    EXPECT_FALSE(AudioClips::Has(SoundNames::CRASH));  // music only
    EXPECT_TRUE(AudioClips::Has(SoundNames::MUSIC_RACE));
}

}  // namespace
}  // namespace kr
