#pragma once
// TutorialHint: what a first-play tutorial step shows, bound to the step's onEnter in a
// screen's template. On enter it turns its hint on and watches for the player doing what
// the hint teaches; once done it turns the hint off and finishes the step, which is then
// stored as closed and never shows again. A run left before that replays the step next time.
//
// Template JSON, beside the step:
//   {"type": "TutorialHint", "lesson": 0, "hint": {"ref": "HintStart"},
//    "button": {"ref": "btnStartGame"}, "bob": 12}
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/tutorial/tutorial.h"

namespace kr {
class GameObject;
class Runner_Player;
namespace ui {
class Button;
}
}  // namespace kr

namespace KVL7 {

class TutorialHint final : public kr::Component, public kr::TutorialHandler {
    KR_COMPONENT(TutorialHint)

public:
    enum class Lesson : int {
        TapButton = 0,  // tap `button`
        Steer = 1,      // drag the racer across the road
        SpeedUp = 2,    // hold the finger down
        Strike = 3,     // the weapon hits a rider
    };
    // How far the racer must move across the road, in road units, to have steered.
    static constexpr float STEER_DISTANCE = 1.5f;
    // How long the finger must stay down, in seconds, to have sped up.
    static constexpr float HOLD_TIME = 1.0f;

    Lesson lesson = Lesson::TapButton;
    kr::Handle<kr::GameObject> hint;
    kr::Handle<kr::ui::Button> button;
    float bob = 0.0f;  // canvas units the hint bobs by, to catch the eye; 0 keeps it still

    TutorialHint() = default;
    TutorialHint(const TutorialHint& o)
        : Component(o), lesson(o.lesson), hint(o.hint), button(o.button), bob(o.bob) {}

    void OnTutorialEvent(const std::string& uid) override;
    // Whether the hint is up, waiting for the player.
    bool watching() const { return mWatching; }

    void Awake() override;
    void Update() override;
    void VisitFields(kr::FieldVisitor& f) override;

private:
    // The player has done it: the hint goes and the step is finished for good.
    void Learned();
    // The AI riders' blood put together; it falls when the user's weapon strikes one.
    static int RivalsBlood();
    static kr::Runner_Player* User();

    std::string mUid;
    bool mWatching = false;
    bool mListening = false;
    bool mHaveBase = false;
    kr::Vec2 mHintBase{0.0f};
    float mStartX = 0.0f;
    int mBloodAtStart = 0;
};

}  // namespace KVL7
