/*
 * Keeps three maps from event id to a list of handlers, one per argument shape, and runs a list
 * inside the sender's call. The public overloads only pick the map; the templates Register, Send
 * and Count hold the rules for all three. The live component is found through one shared
 * SceneSingleton, which Awake fills and OnDestroy releases.
 */
#include "game/core/mvc_msg_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_singleton.h"

namespace kr {
namespace {

SceneSingleton<MVCMsgController>& Cached() {
    static SceneSingleton<MVCMsgController> cached;
    return cached;
}

template <typename Map, typename Handler>
void Register(Map& map, EventID id, Handler handler, bool isAppend) {
    // An empty std::function would throw when called, so it never gets into a list.
    if (!handler) return;
    auto it = map.find(id);
    // A key exists only while it has a handler, since removal erases the whole entry. After
    // UnRegisterEvent, a registration with isAppend false is therefore accepted again.
    if (it == map.end()) {
        map[id].push_back(std::move(handler));
    } else if (isAppend) {
        it->second.push_back(std::move(handler));
    }
    // Otherwise the first registration stays and this one is dropped.
}

// Runs the handlers present when the send began: one registered during the send (or a
// map change from inside a handler) cannot disturb this run.
template <typename Map, typename... Args>
void Send(const Map& map, EventID id, const Args&... args) {
    auto it = map.find(id);
    if (it == map.end()) return;
    // The copy keeps the loop valid if a handler erases this id or grows its list. Handlers
    // unregistered midway still run this once, so what they capture must outlive the send.
    const auto handlers = it->second;
    for (const auto& handler : handlers) handler(args...);
}

template <typename Map>
size_t Count(const Map& map, EventID id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second.size();
}

}  // namespace

KR_REGISTER_COMPONENT(MVCMsgController);

MVCMsgController::~MVCMsgController() = default;

MVCMsgController* MVCMsgController::Instance() { return Cached().get(); }

void MVCMsgController::Awake() { Cached().Register(this); }

void MVCMsgController::RegisterEvent(EventID eventId, EventHandler handler, bool isAppend) {
    Register(_dicEvent, eventId, std::move(handler), isAppend);
}

void MVCMsgController::RegisterEvent(EventID eventId, ObjEventHandler handler, bool isAppend) {
    Register(_dicObjEvent, eventId, std::move(handler), isAppend);
}

void MVCMsgController::RegisterEvent(EventID eventId, IntIntEventHandler handler, bool isAppend) {
    Register(_dicIntIntEvent, eventId, std::move(handler), isAppend);
}

void MVCMsgController::UnRegisterEvent(EventID eventId) {
    _dicEvent.erase(eventId);
    _dicObjEvent.erase(eventId);
    _dicIntIntEvent.erase(eventId);
}

void MVCMsgController::SendMsg(EventID eventId) { Send(_dicEvent, eventId); }

void MVCMsgController::SendEvent(EventID eventId, const std::any& data) { Send(_dicObjEvent, eventId, data); }

void MVCMsgController::SendEvent(EventID eventId, int32_t data1, int32_t data2) {
    Send(_dicIntIntEvent, eventId, data1, data2);
}

size_t MVCMsgController::HandlerCount(EventID eventId) const { return Count(_dicEvent, eventId); }
size_t MVCMsgController::ObjHandlerCount(EventID eventId) const { return Count(_dicObjEvent, eventId); }
size_t MVCMsgController::IntIntHandlerCount(EventID eventId) const { return Count(_dicIntIntEvent, eventId); }

void MVCMsgController::OnDestroy() {
    _dicEvent.clear();
    _dicObjEvent.clear();
    _dicIntIntEvent.clear();
    // Forget is given this object, as Awake gave it to Register.
    Cached().Forget(this);
}

}  // namespace kr
