/*
 * Keeps tutorial steps by identifier and answers whether one is pending. Steps add themselves when
 * they wake and leave when they are destroyed; the map holds handles, so each lookup copes with a
 * step that is already gone. The UI asks through functions installed in Awake, which look up the
 * live manager on each call.
 */
#include "game/tutorial/tutorial_manager.h"

#include "engine/platform/prefs.h"
#include "game/ui/tutorial_gate.h"

namespace kr {

KR_REGISTER_COMPONENT(TutorialManager);

// Resets the run-time state and reloads the stored flag; registered steps stay in the map.
void TutorialManager::Init() {
    CurrentTutorial.reset();
    IsTeachNow = false;
    FromLvlGid = -1;
    mHasTeached = Prefs::Current().GetInt(KEY_HAS_TEACHED, 0);
}

void TutorialManager::Awake() {
    TUSingleton::Awake();
    // The UI framework sits below this module and asks through the gate; the answers come
    // from whichever manager is the instance when asked.
    TutorialGate::Install({
        [] {
            // Without a live manager the answer is false, so the UI is not held up.
            const TutorialManager* m = Live();
            return m && m->HasTutorialForce();
        },
        [] {
            const TutorialManager* m = Live();
            return m && m->IsTeachNow;
        },
        [](bool force) {
            if (const TutorialManager* m = Live()) m->CloseTutorialAuto(force);
        },
    });
}

void TutorialManager::RegisterTutorial(Tutorial* tu) {
    if (!tu) return;
    auto it = tutorials.find(tu->mUID);
    // The first live step keeps its identifier, and a second one with the same identifier is
    // ignored. An entry whose step is gone is replaced.
    if (it != tutorials.end() && it->second) return;
    tutorials[tu->mUID] = tu;
}

void TutorialManager::UnRegisterTutorial(Tutorial* tu) {
    if (tu) tutorials.erase(tu->mUID);
}

// Null both for an unknown identifier and for a step that no longer exists.
Tutorial* TutorialManager::Get(const std::string& uid) const {
    auto it = tutorials.find(uid);
    return it == tutorials.end() ? nullptr : it->second.get();
}

// Stops at the first live step that fn accepts; an empty map gives false.
template <typename Fn>
bool TutorialManager::AnyStep(Fn&& fn) const {
    for (const auto& [uid, step] : tutorials)
        if (const Tutorial* t = step.get(); t && fn(*t)) return true;
    return false;
}

bool TutorialManager::HasTutorial() const {
    // A step still waiting out its delay counts as well, before anything is shown.
    return AnyStep([](const Tutorial& t) { return t.HasShow || t.InDelay; });
}

bool TutorialManager::HasTutorialForce() const {
    // A Remind step does not count here, even while its delay runs.
    return AnyStep(
        [](const Tutorial& t) { return t.mType == Tutorial::TutorialType::Force && (t.HasShow || t.InDelay); });
}

void TutorialManager::SetHasTeached(bool teached) {
    // The field and the store change together, so a later Init reads the same value.
    mHasTeached = teached ? 1 : 0;
    Prefs::Current().SetInt(KEY_HAS_TEACHED, mHasTeached);
}

void TutorialManager::CloseTutorialAuto(bool) const {}
void TutorialManager::CloseTutorialGravityChange(float) const {}
void TutorialManager::ShowTutorial(const std::string&, bool) const {}
void TutorialManager::CloseTutorial(const std::string&) const {}
void TutorialManager::StartTeach() const {}
void TutorialManager::EndTeach() const {}

}  // namespace kr
