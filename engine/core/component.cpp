/*
 * Passes a component's requests (enable changes, delayed calls, routines) to the World singleton
 * with the component itself as the owner, so none of that scheduling is stored here. The second
 * half keeps a map from type name to factory function, which registration fills and creation by
 * name reads.
 */
#include "engine/core/component.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kr {

// The attachment, the lifecycle flags and the hook slots fall back to their initialisers, so a
// copy of a running component does not count as started.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Told only of real changes, and after the flag is written, so World reads the new value.
    World::Get().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return running_; }

const std::string& Component::tag() const {
    // Static, so the returned reference stays valid for a component without an object.
    static const std::string kNone;
    return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    // The due time is absolute: at 10 s a delay of 1.5 gives 11.5, and a negative delay counts as
    // 0. The repeat time 0 means a single call, a value InvokeRepeating refuses.
    World::Get().AddInvoke(this, name, Time::timeAsDouble() + std::max(0.0f, delaySeconds), 0.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    if (repeatSeconds <= 0.0f) {
        Log::Error("InvokeRepeating \"{}\": the repeat time must be above 0", name);
        return;
    }
    World::Get().AddInvoke(this, name, Time::timeAsDouble() + std::max(0.0f, delaySeconds), repeatSeconds,
                           std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvoke(this, &name); }
void Component::CancelInvoke() { World::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return World::Get().IsInvoking(this, nullptr); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("StartRoutine on \"{}\": the object is inactive", gameObject_ ? gameObject_->name() : "");
        return 0;
    }
    return World::Get().AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // World takes id 0 as "every routine of this owner", as StopAllRoutines uses it. Without this
    // test, passing on the 0 from a failed StartRoutine would stop them all.
    if (id != 0) World::Get().StopRoutine(this, id);
}

void Component::StopAllRoutines() { World::Get().StopRoutine(this, 0); }

// Registry

namespace {
// Built on first use, so static initialisers in other .cpp files can register in any order.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

bool ComponentRegistry::Register(const char* typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[typeName] = factory;
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Factories()) out.push_back(name);
    return out;
}

}  // namespace kr
