#pragma once
// UIBlocker: a tap-outside detector. Each frame the primary pointer goes down it asks
// CheckGuiRaycastObjects(): a tap on any element inside a blocker reaches no callback; a
// tap on empty screen space reaches the callbacks of the listed blockers and then this one's.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class UIBlocker final : public Component {
    KR_COMPONENT(UIBlocker)

public:
    std::vector<Handle<UIBlocker>> mBlockers;
    std::function<void()> mCallback;

    UIBlocker() = default;
    UIBlocker(const UIBlocker& o) : Component(o), mBlockers(o.mBlockers) {}

    void RegisterEvent(std::function<void()> handler) { mCallback = std::move(handler); }
    bool CheckGuiRaycastObjects();

    void Update() override;
    void VisitFields(FieldVisitor& f) override { f.Field("mBlockers", mBlockers); }

private:
    bool mChecking = false;  // blockers that list each other must not loop
};

}  // namespace kr
