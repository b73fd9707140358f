/*
 * Waits for one player action while a hint is shown, then finishes the tutorial step that asked
 * for it. OnTutorialEvent starts the watch and records the starting values, Update compares the
 * race with them, and Learned ends the watch. The tap lesson is learned in a click listener
 * instead, outside Update.
 */
#include "game/screens/tutorial_hint.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/presenter_registry.h"

KR_REGISTER_COMPONENT_IN(KVL7, TutorialHint);

namespace KVL7 {

using namespace kr;

namespace {
constexpr float kBobSpeed = 5.0f;  // radians a second
}  // namespace

// Null without a run manager or a user racer, so callers must check.
Runner_Player* TutorialHint::User() {
    RunManager* rm = RunManager::get();
    return rm ? rm->UserPlayer.get() : nullptr;
}

int TutorialHint::RivalsBlood() {
    RunManager* rm = RunManager::get();
    if (!rm) return 0;
    int sum = 0;
    for (const Handle<Runner_Player>& ai : rm->AIPlayers)
        if (const Runner_Player* r = ai.get()) sum += r->blood;
    return sum;
}

void TutorialHint::Awake() {
    if (GameObject* h = hint.get()) h->SetActive(false);
}

void TutorialHint::OnTutorialEvent(const std::string& uid) {
    // Kept so that Learned can find the step again.
    mUid = uid;
    mWatching = true;
    if (GameObject* h = hint.get()) {
        h->SetActive(true);
        // The base is taken only once. A later event could arrive in mid-bob, and taking the
        // raised position as the base would shift the hint upwards.
        if (auto* rect = h->GetComponent<ui::RectTransform>(); rect && !mHaveBase) {
            mHintBase = rect->anchoredPosition;
            mHaveBase = true;
        }
    }
    if (Runner_Player* user = User()) mStartX = user->transform()->position().x;
    mBloodAtStart = RivalsBlood();
    // The flag keeps a repeated event from adding a second listener to the same button.
    if (lesson == Lesson::TapButton && !mListening)
        if (ui::Button* b = button.get()) {
            // The tap may hide this screen at once, so it is learned in the click itself.
            Handle<TutorialHint> self(this);
            // Holds a handle, not a bare pointer, because the button may outlive this component.
            // Taps outside the watch are ignored.
            b->AddOnClick([self] {
                if (TutorialHint* h = self.get(); h && h->mWatching) h->Learned();
            });
            mListening = true;
        }
}

void TutorialHint::Update() {
    if (!mWatching) return;
    // The absolute sine only lifts: a bob of 12 moves the hint between 0 and 12 above its base.
    // Unscaled time keeps it moving when game time is slowed or stopped.
    if (bob > 0.0f && mHaveBase)
        if (GameObject* h = hint.get())
            if (auto* rect = h->GetComponent<ui::RectTransform>())
                rect->anchoredPosition =
                    mHintBase + Vec2(0.0f, bob * std::fabs(std::sin(Time::unscaledTime() * kBobSpeed)));
    Runner_Player* user = User();
    // Race lessons count only while the user is RACING.
    if (lesson == Lesson::TapButton || !user || user->state != Runner_Player::RunnerState::RACING) return;
    switch (lesson) {
        case Lesson::Steer:
            // Either direction counts: from a start at x 2, reaching 3.5 or 0.5 is enough.
            if (std::fabs(user->transform()->position().x - mStartX) >= STEER_DISTANCE) Learned();
            break;
        case Lesson::SpeedUp:
            if (user->touch.mTouchPressTime >= HOLD_TIME) Learned();
            break;
        case Lesson::Strike:
            if (RivalsBlood() < mBloodAtStart) Learned();
            break;
        case Lesson::TapButton: break;
    }
}

void TutorialHint::Learned() {
    // Cleared before the step finishes, so nothing that runs on onLeave can lead back in here
    // through a tap. If the manager or the step is gone, the hint still goes but no status is
    // stored.
    mWatching = false;
    if (GameObject* h = hint.get()) h->SetActive(false);
    if (TutorialManager* manager = TutorialManager::Live())
        if (Tutorial* step = manager->Get(mUid)) step->Finish();
}

void TutorialHint::VisitFields(FieldVisitor& f) {
    f.Field("lesson", lesson);
    f.Field("hint", hint);
    f.Field("button", button);
    f.Field("bob", bob);
}

}  // namespace KVL7
