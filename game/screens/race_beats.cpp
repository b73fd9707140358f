/*
 * Shows a "GO!" pop at the start of a race and a banner at its end, both driven by timers in
 * Update. Awake builds the hidden widgets from the template and subscribes to GAME_OVER, whose
 * handler calls StartBeat. A timer below zero means its part is off; a running one advances in
 * unscaled time, so it goes on when the game clock is slowed or stopped. mGoDone lets the start
 * pop play once and is also set by the end of the race.
 */
#include "game/screens/race_beats.h"

#include <algorithm>
#include <any>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/level_result.h"
#include "game/race/run_manager.h"
#include "game/ui/presenter_registry.h"

KR_REGISTER_COMPONENT_IN(KVL7, RaceBeats);

namespace KVL7 {

using namespace kr;

namespace {

constexpr const char* kTemplate = "UI/Parts/RaceBeats";
constexpr Color kWinColour{1.0f, 0.847f, 0.29f};
constexpr Color kLossColour{1.0f, 0.353f, 0.29f};

Runner_Player* User() {
    RunManager* rm = RunManager::get();
    return rm ? rm->UserPlayer.get() : nullptr;
}

// The camera has finished swinging in behind the racing rider.
bool CameraInRidingView() {
    CameraFollow* cam = CameraFollow::get();
    if (!cam) return false;
    const CameraViewPoint& target = cam->targetViewPoint();
    // Compares addresses, not values: the target counts only when it is one of the two racing view
    // points themselves. A duration of zero or less means there is no swing to wait for.
    const bool riding = &target == &cam->racingCommonViewPoint || &target == &cam->racingBossViewPoint;
    return riding && (cam->changeDuration <= 0.0f || cam->currentChangeTime >= cam->changeDuration);
}

// 0 to a little over 1 and back to 1: the pop of a word arriving.
float PopScale(float t, float grow) {
    if (t >= grow) return 1.0f;
    const float u = t / grow;
    // Peaks at about 1.10 when u is 0.8 (1.15 * 0.8 * 1.2); the second term then takes off up to
    // 0.15, so u = 1 gives 1.15 - 0.15 = 1 and meets the held size without a jump.
    return 1.15f * u * (2.0f - u) + (u > 0.8f ? -0.15f * (u - 0.8f) / 0.2f : 0.0f);
}

void SetScale(ui::Graphic* g, float s) {
    if (g) g->transform()->setLocalScale(Vec3(s, s, 1.0f));
}

void Show(ui::Graphic* g, bool show) {
    if (g) g->gameObject()->SetActive(show);
}

}  // namespace

std::string RaceBeats::BeatTitle(const LevelResult& result, bool crashedIntoTraffic) {
    if (!result.success) return crashedIntoTraffic ? "WRECKED!" : "KNOCKED OUT!";
    return result.leveltype == LevelData::LEVELTYPE::BOSS ? "BOSS DOWN!" : "FINISH!";
}

std::string RaceBeats::BeatLine(const LevelResult& result) {
    // A loss or a boss level is told by the title alone; the empty text makes StartBeat hide the
    // second line.
    if (!result.success || result.leveltype == LevelData::LEVELTYPE::BOSS) return "";
    return std::string(Runner_Player::StandingName(result.standing)) + " PLACE";
}

bool RaceBeats::goShown() const { return mGo && mGo->gameObject()->activeSelf(); }
bool RaceBeats::beatShown() const { return mBeat && mBeat->gameObject()->activeSelf(); }
std::string RaceBeats::beatText() const { return mBeat ? mBeat->text : std::string(); }
std::string RaceBeats::beatSubText() const { return mBeatSub ? mBeatSub->text : std::string(); }

void RaceBeats::Awake() {
    Build();
    MVCMsgController* bus = MVCMsgController::Instance();
    if (!bus) return;
    // A handle rather than this, as the event may arrive after the component is destroyed, and
    // get() then yields null. A payload of another type makes any_cast return null and is ignored
    // as well.
    Handle<RaceBeats> self(this);
    bus->RegisterEvent(EventID::GAME_OVER, MVCMsgController::ObjEventHandler([self](const std::any& v) {
                           RaceBeats* beats = self.get();
                           LevelResult* const* result = std::any_cast<LevelResult*>(&v);
                           if (beats && result && *result) beats->StartBeat(**result);
                       }),
                       true);
}

void RaceBeats::Build() {
    // Without the template the handles stay empty: nothing is drawn, but the timers and sounds
    // still run.
    GameObject* t = Resources::Load(kTemplate);
    if (!t) {
        Log::Error("race beats: no template {}: the race view shows no start or finish banner", kTemplate);
        return;
    }
    GameObject* root = Instantiate(t, transform());
    mRoot = root;
    auto text = [&](const char* name) -> ui::Text* {
        Transform* c = root->transform()->Find(name);
        ui::Text* found = c ? c->gameObject()->GetComponent<ui::Text>() : nullptr;
        if (!found) Log::Error("UI template RaceBeats: {}: missing", name);
        return found;
    };
    mGo = text("txtGo");
    mBeat = text("txtBeat");
    mBeatSub = text("txtBeatSub");
    if (Transform* band = root->transform()->Find("imgBeatBand")) mBand = band->gameObject()->GetComponent<ui::Image>();
    // Hidden until their moment, whatever state the template was saved in.
    for (ui::Graphic* g : {static_cast<ui::Graphic*>(mGo.get()), static_cast<ui::Graphic*>(mBeat.get()),
                           static_cast<ui::Graphic*>(mBeatSub.get()), static_cast<ui::Graphic*>(mBand.get())})
        Show(g, false);
}

void RaceBeats::Play(bool lost) {
    Runner_Player* user = User();
    // The sounds come from the user's own rider, so with no rider the moment is silent.
    SoundManager* snd = user ? user->assembly.soundMgr.get() : nullptr;
    if (!snd) return;
    lost ? snd->PlayLoseSting() : snd->PlayStartCue();
}

void RaceBeats::StartGo() {
    mGoDone = true;
    mGoTime = 0.0f;
    Show(mGo.get(), true);
    SetScale(mGo.get(), 0.0f);
    Play(false);
}

void RaceBeats::StartBeat(const LevelResult& result) {
    // The race is over: a "go" still on screen gives way.
    mGoDone = true;
    mGoTime = -1.0f;
    Show(mGo.get(), false);
    Runner_Player* user = User();
    const bool wrecked = user && user->isCrashCar;
    if (ui::Text* t = mBeat.get()) {
        t->text = BeatTitle(result, wrecked);
        t->color = result.success ? kWinColour : kLossColour;
    }
    const std::string line = BeatLine(result);
    if (ui::Text* t = mBeatSub.get()) t->text = line;
    mBeatTime = 0.0f;
    Show(mBeat.get(), true);
    Show(mBeatSub.get(), !line.empty());
    Show(mBand.get(), true);
    // Starts at zero so the title is not seen at full size before the next Update scales it.
    SetScale(mBeat.get(), 0.0f);
    // A win already has its fanfare at the line.
    if (!result.success) Play(true);
}

void RaceBeats::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (!mGoDone) {
        Runner_Player* user = User();
        if (user && user->state == Runner_Player::RunnerState::RACING && CameraInRidingView()) StartGo();
    }
    if (mGoTime >= 0.0f) {
        mGoTime += dt;
        ui::Text* go = mGo.get();
        if (mGoTime >= GO_GROW + GO_HOLD + GO_FADE) {
            mGoTime = -1.0f;
            Show(go, false);
        } else if (go) {
            SetScale(go, PopScale(mGoTime, GO_GROW));
            // Negative during grow and hold, which keeps the alpha at 1. At 0.83 s the fade is
            // 0.15 of 0.3, an alpha of 0.5; the pop ends at 0.98 s.
            const float fade = mGoTime - GO_GROW - GO_HOLD;
            go->SetAlpha(fade > 0.0f ? 1.0f - fade / GO_FADE : 1.0f);
        }
    }
    if (mBeatTime >= 0.0f) {
        mBeatTime += dt;
        if (mBeatTime >= BEAT_TIME) {
            mBeatTime = -1.0f;
            for (ui::Graphic* g : {static_cast<ui::Graphic*>(mBeat.get()), static_cast<ui::Graphic*>(mBeatSub.get()),
                                   static_cast<ui::Graphic*>(mBand.get())})
                Show(g, false);
        } else {
            SetScale(mBeat.get(), PopScale(mBeatTime, BEAT_GROW));
        }
    }
}

}  // namespace KVL7
