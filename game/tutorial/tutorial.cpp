/*
 * Takes a tutorial step from NOTSTART through START to CLOSED and writes each change to the
 * preferences at once. Awake loads the status and registers the step, Update fires it directly or
 * after a delay, and the step stays in START until something calls Finish. The identifier must be
 * set before Awake, since it is the key both in the store and in the manager.
 */
#include "game/tutorial/tutorial.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/abstract_view_ugui.h"

namespace kr {

KR_REGISTER_COMPONENT(Tutorial);

// Runs the objects in list order, then the code listeners. Objects that no longer exist are
// skipped.
void TutorialEvent::Invoke(const std::string& uid) const {
    for (const Handle<GameObject>& h : handlers) {
        GameObject* g = h.get();
        if (!g) continue;
        // TutorialHandler is a separate base and not a Component, so each component is tested with
        // a dynamic cast.
        for (Component* c : g->GetComponents<Component>())
            if (auto* handler = dynamic_cast<TutorialHandler*>(c)) handler->OnTutorialEvent(uid);
    }
    for (const auto& fn : mListeners) fn(uid);
}

std::string Tutorial::StoreKey(const std::string& uid) { return "Tutorial_" + uid; }

// A copy is a fresh step of the same template: its run-time state starts over.
Tutorial::Tutorial(const Tutorial& o)
    : Component(o),
      mUID(o.mUID),
      mType(o.mType),
      mClose(o.mClose),
      mResetInAwake(o.mResetInAwake),
      mIsDelay(o.mIsDelay),
      mDelayTime(o.mDelayTime),
      mCloseDelay(o.mCloseDelay),
      mIsWaitTime(o.mIsWaitTime),
      mWaitTime(o.mWaitTime),
      mConditions(o.mConditions) {
    // Only the handler objects are copied; listeners added by code stay with the original.
    onEnter.handlers = o.onEnter.handlers;
    onLeave.handlers = o.onLeave.handlers;
}

void Tutorial::SetCurrStatus(Status status) {
    mStatus = status;
    Prefs::Current().SetInt(StoreKey(mUID), static_cast<int>(status));
}

void Tutorial::Awake() {
    // A step with nothing stored reads 0, which is NOTSTART.
    SetCurrStatus(static_cast<Status>(Prefs::Current().GetInt(StoreKey(mUID), 0)));
    NeedReplay = false;
    if (mResetInAwake) {
        // Wins over whatever was stored, even CLOSED, so such a step starts anew at each wake-up.
        SetCurrStatus(Status::NOTSTART);
    } else if (mStatus == Status::START) {
        // Started in an earlier run and never finished: it shows again.
        NeedReplay = true;
    }
    mStartTime = 0.0f;
    HasShow = InWait = InDelay = false;
    mLayer = ToIndex(UIViewComponent::_MAX);
    TutorialManager::instance()->RegisterTutorial(this);
}

void Tutorial::Update() {
    // Tried again each frame until a parent view supplies an index other than _MAX. It comes
    // before the condition check, so a step with conditions learns its layer too.
    if (mLayer == ToIndex(UIViewComponent::_MAX))
        if (const auto* view = GetComponentInParent<AbstractViewUGUI>()) mLayer = view->UGUIIndex;
    if (!mConditions.empty()) return;
    if (mStatus == Status::NOTSTART) {
        // START is set before firing. A handler may call Finish during Fire, and setting START
        // afterwards would overwrite CLOSED. It also means that a run left during the delay
        // replays the step.
        SetCurrStatus(Status::START);
        Fire();
    } else if (mStatus == Status::START && NeedReplay) {
        // Cleared first, so the replay fires once per wake-up.
        NeedReplay = false;
        Fire();
    } else if (mIsDelay && mDelayTime > 0.0f && mStartTime > 0.0f) {
        // Set anew each frame because OnDisable clears it; the manager reads it to tell that a
        // step is pending.
        InDelay = true;
        // With a delay of 0.6, a step fired at 10.0 shows in the first update at 10.6 or later.
        if (Time::realtimeSinceStartup() - mStartTime >= mDelayTime) {
            // Zero stops the count; otherwise the step would show again on the next frame.
            mStartTime = 0.0f;
            InDelay = false;
            Show();
        }
    }
}

void Tutorial::Fire() {
    if (mIsDelay && mDelayTime > 0.0f) {
        // Counted from the next frame; a start at time 0 still counts as started.
        mStartTime = std::max(Time::realtimeSinceStartup(), 1e-6f);
        return;
    }
    Show();
}

void Tutorial::Show() {
    if (mIsWaitTime) return;
    onEnter.Invoke(mUID);
}

void Tutorial::Finish() {
    // Stopping the count keeps a step that is finished during its delay from showing afterwards.
    // CLOSED is stored before onLeave, so handlers already see the final status. The status is not
    // checked, so a second call raises onLeave again.
    mStartTime = 0.0f;
    InDelay = false;
    SetCurrStatus(Status::CLOSED);
    onLeave.Invoke(mUID);
}

void Tutorial::OnDestroy() {
    // The manager may be gone before its steps.
    if (TutorialManager* manager = TutorialManager::Live()) manager->UnRegisterTutorial(this);
}

void Tutorial::VisitFields(FieldVisitor& f) {
    f.Field("mUID", mUID);
    f.Field("mType", mType);
    f.Field("mClose", mClose);
    f.Field("mResetInAwake", mResetInAwake);
    f.Field("mIsDelay", mIsDelay);
    f.Field("mDelayTime", mDelayTime);
    f.Field("mCloseDelay", mCloseDelay);
    f.Field("mIsWaitTime", mIsWaitTime);
    f.Field("mWaitTime", mWaitTime);
    // A condition travels as one entry of each parallel list; a missing entry is its default.
    std::vector<int> types, lvl, current, from, fromLvl;
    std::vector<float> distance;
    std::vector<std::string> uid;
    // The lists are filled from the current conditions, passed through the visitor and read back,
    // so one routine serves both a visitor that reads and one that fills in values.
    for (const Condition& c : mConditions) {
        types.push_back(static_cast<int>(c.mCondition));
        lvl.push_back(c.mLvlGid);
        distance.push_back(c.mPassDistance);
        uid.push_back(c.mUID);
        current.push_back(ToIndex(c.mCurrentLayer));
        from.push_back(ToIndex(c.mFromLayer));
        fromLvl.push_back(c.mFromLvlGid);
    }
    f.Field("mConditions", types);
    f.Field("mConditionLvlGid", lvl);
    f.Field("mConditionPassDistance", distance);
    f.Field("mConditionUID", uid);
    f.Field("mConditionCurrentLayer", current);
    f.Field("mConditionFromLayer", from);
    f.Field("mConditionFromLvlGid", fromLvl);
    // The type list alone sets the count. With two types and one level, the second condition keeps
    // level 0; surplus entries in the other lists are ignored.
    mConditions.assign(types.size(), Condition{});
    for (size_t i = 0; i < types.size(); ++i) {
        Condition& c = mConditions[i];
        c.mCondition = static_cast<ConditionType>(types[i]);
        if (i < lvl.size()) c.mLvlGid = lvl[i];
        if (i < distance.size()) c.mPassDistance = distance[i];
        if (i < uid.size()) c.mUID = uid[i];
        if (i < current.size()) c.mCurrentLayer = static_cast<UIViewComponent>(current[i]);
        if (i < from.size()) c.mFromLayer = static_cast<UIViewComponent>(from[i]);
        if (i < fromLvl.size()) c.mFromLvlGid = fromLvl[i];
    }
    // Only the object lists are visited, as code listeners cannot be described in a template.
    f.Field("onEnter", onEnter.handlers);
    f.Field("onLeave", onLeave.handlers);
}

}  // namespace kr
