/*
 * Builds the JSON that the browser page reads: one text describes the running game, the other says
 * where a named button lies on the screen. The frame loop reports each drawn frame through
 * FrameDrawn, and Json turns the times kept there into a frame rate; the rest is looked up in the
 * live game at each call. The exported C functions own the memory behind the pointers they return.
 */
#include "app/web_state.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/screens/button_press.h"
#include "game/ui/view_mono_base.h"

namespace kr::app {
namespace {

std::deque<double>& FrameTimes() {
    static std::deque<double> times;
    return times;
}

// The shown views, bottom first: by level (pages, layers, pop-ups, toasts), then in the
// order they were made, which is the order they open in.
std::vector<const ViewMonoBase*> ShownViews() {
    std::vector<const ViewMonoBase*> shown;
    for (const ViewMonoBase* v : GameObject::FindObjectsOfType<ViewMonoBase>(/*includeInactive=*/true))
        if (v->IsVisible()) shown.push_back(v);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ViewMonoBase* a, const ViewMonoBase* b) { return a->panelLevel < b->panelLevel; });
    return shown;
}

}  // namespace

// Times must come in rising order, because those older than a second are dropped from the front
// until a recent one is met.
void WebState::FrameDrawn(double now) {
    auto& times = FrameTimes();
    times.push_back(now);
    while (!times.empty() && times.front() < now - 1.0) times.pop_front();
}

std::string WebState::Json() {
    const Scene* scene = SceneManager::GetActiveScene();
    // These values stay null unless there is both a run manager and a user racer, so the page
    // finds the same keys in or out of a race.
    std::string racer = R"("state": null, "x": null, "z": null, "result": false)";
    if (RunManager* rm = RunManager::get()) {
        if (const Runner_Player* user = rm->UserPlayer.get()) {
            const Vec3 p = user->transform()->position();
            racer = fmt::format(R"("state": "{}", "x": {:.3f}, "z": {:.3f}, "result": {})", ToString(user->state), p.x,
                                p.z, rm->result ? "true" : "false");
        }
    }
    const auto shown = ShownViews();
    std::string names;
    for (const ViewMonoBase* v : shown) names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", v->typeName());
    const auto& times = FrameTimes();
    // The rate counts the gaps between frames: 31 times spread over 0.5 s have 30 gaps, giving 60.
    // A single time has no gap and gives 0.
    const double fps = times.size() > 1 ? (times.size() - 1) / (times.back() - times.front()) : 0.0;
    return fmt::format(R"({{"scene": "{}", "screen": "{}", "shown": [{}], {}, "coins": {}, "level": {}, "fps": {:.1f}}})",
                       scene ? scene->name() : "", shown.empty() ? "" : shown.back()->typeName(), names, racer,
                       GameSettings::CountCoin(), LevelData::CurrentIndex(), fps);
}

std::string WebState::ButtonJson(const std::string& name) {
    GameObject* g = KVL7::ButtonPress::Find(name);
    if (!g || Screen::width() <= 0 || Screen::height() <= 0) return R"({"found": false})";
    const Vec2 at = g->GetComponent<ui::RectTransform>()->screenRect().center();
    // The game's y runs up from the bottom and the page's down from the top: a centre at 180 of
    // 1000 pixels gives 0.82.
    return fmt::format(R"({{"found": true, "ready": {}, "x": {:.4f}, "y": {:.4f}}})",
                       KVL7::ButtonPress::IsReady(name) ? "true" : "false", at.x / float(Screen::width()),
                       1.0f - at.y / float(Screen::height()));
}

}  // namespace kr::app

// Exported to the page: the JSON above, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kr_web_state() {
    static std::string last;
    last = kr::app::WebState::Json();
    return last.c_str();
}

// Has a buffer of its own, so asking for a button leaves the last state text valid. A null name is
// replaced first, since a std::string cannot be made from null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kr_web_button(const char* name) {
    static std::string last;
    last = kr::app::WebState::ButtonJson(name ? name : "");
    return last.c_str();
}
