#pragma once
// Tutorial: one tutorial step, a component placed on a UI element of a screen's template.
// It keeps its status in the preference store under "Tutorial_" + its identifier, starts
// once (and once more in every later wake-up while it was started and not finished), can
// wait a delay on real time before it fires, and then raises onEnter with its identifier.
// What the step shows is whatever the template binds to onEnter.
//
// Template JSON:
//   {"type": "Tutorial", "mUID": "Start", "mType": 0, "mIsDelay": true, "mDelayTime": 0.6,
//    "onEnter": [{"ref": "Hint"}]}
// onEnter and onLeave list the objects whose TutorialHandler components run; code can add
// listeners of its own. A step with any condition ("mConditions": [condition types], with
// the parallel lists "mConditionLvlGid", "mConditionPassDistance", "mConditionUID",
// "mConditionCurrentLayer", "mConditionFromLayer", "mConditionFromLvlGid") never fires: no
// condition is evaluated, each counts as unmet.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/panel_level.h"

namespace kr {

class GameObject;

// What a template binds to a step's event: a component on one of the listed objects.
class TutorialHandler {
public:
    virtual ~TutorialHandler() = default;
    virtual void OnTutorialEvent(const std::string& uid) = 0;
};

// An event carrying the step's identifier: the template's handler objects, then code listeners.
class TutorialEvent {
public:
    std::vector<Handle<GameObject>> handlers;

    void AddListener(std::function<void(const std::string&)> fn) { mListeners.push_back(std::move(fn)); }
    void Invoke(const std::string& uid) const;

private:
    std::vector<std::function<void(const std::string&)>> mListeners;
};

class Tutorial final : public Component {
    KR_COMPONENT(Tutorial)

public:
    enum class TutorialType : int32_t { Force = 0, Remind = 1 };
    enum class CloseMode : int32_t { AutoClose = 0, StateChange = 1, GravityLeft = 2, GravityRight = 3, Delay = 4,
                                     MultiTouch = 5 };
    enum class Keys : int32_t { TRUN_LEFT = 0, TRUN_RIFHT = 1, BRAKE = 2 };
    enum class ConditionType : int32_t { LV_EQUAL = 0, LV_GREATER = 1, LV_LESS = 2, RACE_STATE = 3,
                                         PASS_DISTANCE = 4, UID_DONE = 5, UID_BEFORE = 6, FROM_GAME = 7,
                                         FROM_LAYER = 8, PASS_LV = 9, CAR_LESS_RECOMMEND = 10, CALL_ONLY = 11 };
    enum class Status : int32_t { NOTSTART = 0, START = 1, CLOSED = 2 };

    struct Condition {
        ConditionType mCondition = ConditionType::LV_EQUAL;
        int32_t mLvlGid = 0;
        float mPassDistance = 0.0f;
        std::string mUID;
        UIViewComponent mCurrentLayer = UIViewComponent::_MAX;
        UIViewComponent mFromLayer = UIViewComponent::_MAX;
        int32_t mFromLvlGid = 0;
    };

    // The stored key of a step identifier: "Tutorial_" + uid.
    static std::string StoreKey(const std::string& uid);

    // Set in the template.
    std::string mUID;
    TutorialType mType = TutorialType::Force;
    CloseMode mClose = CloseMode::AutoClose;
    bool mResetInAwake = false;
    bool mIsDelay = false;
    float mDelayTime = 1.0f;
    float mCloseDelay = 1.0f;
    bool mIsWaitTime = false;
    float mWaitTime = 1.0f;
    std::vector<Condition> mConditions;
    TutorialEvent onEnter;
    TutorialEvent onLeave;

    // Kept at run time.
    bool HasShow = false;
    bool InWait = false;
    bool InDelay = false;
    bool NeedReplay = false;

    Tutorial() = default;
    Tutorial(const Tutorial& o);

    // The status; setting it stores it.
    Status CurrStatus() const { return mStatus; }
    void SetCurrStatus(Status status);
    // The identity of the view the step sits in; _MAX until found.
    int32_t layer() const { return mLayer; }

    // The player has done what the step shows: it is stored as CLOSED, so no later wake-up
    // fires it again, and onLeave runs.
    void Finish();

    void Awake() override;
    void Update() override;
    // A hidden step's delay stands still, and holds no back key meanwhile.
    void OnDisable() override { InDelay = false; }
    void OnDestroy() override;
    void VisitFields(FieldVisitor& f) override;

private:
    void Fire();
    void Show();

    Status mStatus = Status::NOTSTART;
    float mStartTime = 0.0f;  // real time the delay counts from; 0 = not counting
    int32_t mLayer = ToIndex(UIViewComponent::_MAX);
};

}  // namespace kr
