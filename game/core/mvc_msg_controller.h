#pragma once
// MVCMsgController: the event bus of a scene. Race code and screens post events by id;
// every handler registered for that id and that shape runs at once, inside the sender's
// call, in registration order. Three shapes are kept apart: no argument, one value of any
// type (std::any; bools and enum values travel boxed), and two int32.
//
//   auto* bus = MVCMsgController::Instance();
//   bus->RegisterEvent(EventID::KVL7_UPDATE_HOME_TOP, [this] { Refresh(); }, true);
//   bus->RegisterEvent(EventID::RACING_SHOW_AIM,
//                      [this](const std::any& v) { ShowAim(std::any_cast<bool>(v)); }, false);
//   bus->SendEvent(EventID::RACING_SHOW_AIM, true);
//
// Registering for an id that already has handlers of that shape only adds the new one when
// isAppend is true; otherwise the new handler is dropped. A handler registered while its id
// is being sent runs from the next send on. The maps empty when the component is destroyed.
#include <any>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "game/core/event_id.h"

namespace kr {

class MVCMsgController final : public Component {
    KR_COMPONENT(MVCMsgController)

public:
    using EventHandler = std::function<void()>;
    using ObjEventHandler = std::function<void(const std::any&)>;
    using IntIntEventHandler = std::function<void(int32_t, int32_t)>;

    MVCMsgController() = default;
    // A copy (prefab instance) starts with no handlers.
    MVCMsgController(const MVCMsgController& other) : Component(other) {}
    ~MVCMsgController() override;

    // The live bus (not one being destroyed): see SceneSingleton. Null when the scene has none.
    static MVCMsgController* Instance();

    void RegisterEvent(EventID eventId, EventHandler handler, bool isAppend);
    void RegisterEvent(EventID eventId, ObjEventHandler handler, bool isAppend);
    void RegisterEvent(EventID eventId, IntIntEventHandler handler, bool isAppend);
    // Removes every handler of the id, of all three shapes.
    void UnRegisterEvent(EventID eventId);

    void SendMsg(EventID eventId);
    void SendEvent(EventID eventId, const std::any& data);
    void SendEvent(EventID eventId, int32_t data1, int32_t data2);

    // How many handlers of each shape the id has (for tests and diagnostics).
    size_t HandlerCount(EventID eventId) const;
    size_t ObjHandlerCount(EventID eventId) const;
    size_t IntIntHandlerCount(EventID eventId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::unordered_map<EventID, std::vector<EventHandler>> _dicEvent;
    std::unordered_map<EventID, std::vector<ObjEventHandler>> _dicObjEvent;
    std::unordered_map<EventID, std::vector<IntIntEventHandler>> _dicIntIntEvent;
};

}  // namespace kr
