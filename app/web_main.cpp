// The browser's kickrider: the same game as the desktop window (WindowSession: a GLES3
// context, which the browser gives as WebGL 2), with the frame loop handed to the browser,
// one frame per animation frame. The page around it is web/page/: it mounts the data
// directory from IndexedDB before main() runs, keeps the canvas filling the screen, and
// shows the messages for a browser without WebGL 2 or without storage.
#include <SDL.h>
#include <emscripten.h>

#include "app/app_options.h"
#include "app/web_state.h"
#include "app/window_session.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/platform/platform_services.h"
#include "game/platform/udk.h"

namespace kr::app {
namespace {

// Where web/page/kickrider.js mounts the browser's persistent file system.
constexpr const char* kDataDir = "/data";

struct WebGame {
    WindowSession session;
    double last = 0.0;
};

WebGame* gGame = nullptr;

void ShowProblem(const char* text) {
    EM_ASM({ Module.kickriderProblem(UTF8ToString($0)); }, text);
}

// SDL gives mouse positions in CSS pixels; the game's screen is the canvas's drawable
// pixels (more of them on a high-density screen). Touches come as fractions of the canvas
// and need nothing.
void ToDrawablePixels(SDL_Event& e, WindowSession& session) {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    if (w <= 0 || h <= 0) return;
    const float sx = float(session.window().drawableWidth()) / float(w);
    const float sy = float(session.window().drawableHeight()) / float(h);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.button.x = int(float(e.button.x) * sx);
            e.button.y = int(float(e.button.y) * sy);
            break;
        case SDL_MOUSEMOTION:
            e.motion.x = int(float(e.motion.x) * sx);
            e.motion.y = int(float(e.motion.y) * sy);
            break;
        default: break;
    }
}

void Frame() {
    WebGame& g = *gGame;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ToDrawablePixels(e, g.session);
        Input::HandleSdlEvent(e);
        // After Input's own handling, which takes the CSS size from the event.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            g.session.SyncScreenSize();
    }
    const double now = emscripten_get_now() / 1000.0;
    RunFrame(static_cast<float>(now - g.last));
    g.last = now;
    WebState::FrameDrawn(now);
}

}  // namespace
}  // namespace kr::app

int main() {
    using namespace kr;
    using namespace kr::app;
    // The page has made /data before main(): from IndexedDB when the browser keeps storage,
    // else in memory only (the page then says progress cannot be kept).
    if (!PlatformServices::Start(kDataDir)) {
        ShowProblem("The game could not open its saved progress in this browser.");
        return 1;
    }
    UDK::SetService(UDK::MakeService("house"));
    AppOptions options;
    gGame = new WebGame;
    if (gGame->session.Open(options, /*vsync=*/true) != 0) {
        ShowProblem("This browser could not give the game WebGL 2, which it needs to draw.");
        return 1;
    }
    gGame->last = emscripten_get_now() / 1000.0;
    Log::Info("the game runs in the browser; the data directory is {}", kDataDir);
    // The browser calls Frame once per animation frame; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
