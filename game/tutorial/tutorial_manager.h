#pragma once
// TutorialManager: the registry of the live tutorial steps, kept across scene loads. The
// view stack and the race's back key ask it (through TutorialGate) whether a forced step is
// showing or counting down its delay, and then ignore the back key.
//
//   TutorialManager::instance()->Get("Start");     // the live step, or null
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/handle.h"
#include "game/core/tu_singleton.h"
#include "game/tutorial/tutorial.h"

namespace kr {

class TutorialManager final : public TUSingleton<TutorialManager> {
    KR_COMPONENT(TutorialManager)

public:
    // The stored flag "the first-play tutorial is done" (0 when absent).
    static constexpr const char* KEY_HAS_TEACHED = "HAS_TEACHED";

    std::map<std::string, Handle<Tutorial>> tutorials;
    int32_t mHasTeached = 0;
    bool IsTeachNow = false;
    int32_t FromLvlGid = -1;
    Handle<Tutorial> CurrentTutorial;
    bool HasDelayShow = false;

    TutorialManager() = default;
    TutorialManager(const TutorialManager& o) : TUSingleton(o) {}

    void Init() override;
    void Awake() override;

    // The first step registered under an identifier stays; later ones are left out.
    void RegisterTutorial(Tutorial* tu);
    // Removes the entry under the step's identifier, whichever step holds it.
    void UnRegisterTutorial(Tutorial* tu);
    Tutorial* Get(const std::string& uid) const;

    // Some registered step is showing or counting down its delay.
    bool HasTutorial() const;
    // The same for steps of type Force: the back key waits for them.
    bool HasTutorialForce() const;

    bool HasTeached() const { return mHasTeached != 0; }
    void SetHasTeached(bool teached);

    // Close modes carry no behaviour of their own: each authored step closes what it showed
    // itself (Tutorial::Finish). These are the calls the views and touch areas make.
    void CloseTutorialAuto(bool force) const;
    void CloseTutorialGravityChange(float steer) const;
    void ShowTutorial(const std::string& uid, bool show) const;
    void CloseTutorial(const std::string& uid) const;
    void StartTeach() const;
    void EndTeach() const;

private:
    template <typename Fn>
    bool AnyStep(Fn&& fn) const;
};

}  // namespace kr
