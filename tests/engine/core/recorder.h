/*
 * Keeps one list of hook calls for the whole process, in the order they happen, so that tests can
 * step the engine and compare. Nothing here empties the list, so each test clears it when needed.
 * The label is read at each call: entries written before it is set carry the default.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace kr::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
    KR_COMPONENT(Recorder)
    std::string label = "r";
    int updates = 0;
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void Update() override {
        ++updates;
        Journal().push_back(label + ".Update");
        // Runs last, so the callback already finds this update counted and in the journal.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    // Lets a prefab or scene file set the label.
    void VisitFields(FieldVisitor& f) override { f.Field("label", label); }
};

}  // namespace kr::test
