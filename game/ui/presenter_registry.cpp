/*
 * Stores the presenter classes in one process-wide list and searches it by name. Registration
 * normally runs from static initialisers in other source files, so the list is a function-local
 * static that exists as soon as the first of them needs it.
 */
#include "game/ui/presenter_registry.h"

#include <algorithm>
#include <deque>

#include "engine/core/log.h"

namespace kr {
namespace {

std::deque<PresenterClass>& Classes() {
    static std::deque<PresenterClass> classes;  // stable addresses for Find
    return classes;
}

}  // namespace

bool PresenterRegistry::Register(PresenterClass cls) {
    auto& all = Classes();
    // The first registration of a qualified name wins. Bare names are not checked and may repeat.
    for (const PresenterClass& c : all)
        if (c.qualifiedName == cls.qualifiedName) {
            Log::Error("PresenterRegistry: {} is registered twice", cls.qualifiedName);
            return false;
        }
    all.push_back(std::move(cls));
    return true;
}

const PresenterClass* PresenterRegistry::Find(const std::string& typeName) {
    for (const PresenterClass& c : Classes())
        if (c.qualifiedName == typeName) return &c;
    // Runs only after no qualified name matched; among equal bare names the earliest registered is
    // returned.
    for (const PresenterClass& c : Classes())
        if (c.bareName == typeName) return &c;
    return nullptr;
}

std::vector<std::string> PresenterRegistry::QualifiedNames() {
    std::vector<std::string> out;
    for (const PresenterClass& c : Classes()) out.push_back(c.qualifiedName);
    return out;
}

// Erasing can shift or invalidate entries, so pointers obtained from Find must not be used
// afterwards.
void PresenterRegistry::Unregister(const std::string& qualifiedName) {
    auto& all = Classes();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const PresenterClass& c) { return c.qualifiedName == qualifiedName; }),
              all.end());
}

}  // namespace kr
