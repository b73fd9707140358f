/*
 * Brings up the window, the renderer's backend, the engine and the audio in that order, and takes
 * them down again. Open stops at the first step that fails and returns an exit code, 0 for
 * success; the destructor then undoes what had been reached. SyncScreenSize passes on later
 * changes of size and needs the window that Open has made.
 */
#include "app/window_session.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/gl/gles3_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/ai/ai_debug_draw.h"

namespace kr::app {
namespace {

// Names other than these three, "auto" among them, end as Auto.
Antialias ParseAntialias(const std::string& name) {
    if (name == "msaa") return Antialias::Multisample;
    if (name == "filter") return Antialias::EdgeFilter;
    if (name == "off") return Antialias::Off;
    return Antialias::Auto;
}

}  // namespace

// Also runs after an Open that failed early; the flag keeps it from shutting down an engine and
// audio that were never started.
WindowSession::~WindowSession() {
    if (mEngineStarted) {
        Audio::Shutdown();
        Engine::Shutdown();
    }
    // GL objects go before the context does.
    Renderer::SetBackend(nullptr);
    mWindow.reset();
}

int WindowSession::Open(const AppOptions& options, bool vsync) {
    // Checked before anything is opened, so a wrong scene name costs no window. It gives 2, like
    // other command-line mistakes, where a window or backend that fails gives 1.
    if (!options.scene.empty() && !SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "kickrider: no scene named \"%s\"\n", options.scene.c_str());
        return 2;
    }
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.vsync = vsync;
    std::string error;
    mWindow = Window::Open(config, error);
    if (!mWindow) {
        std::fprintf(stderr,
                     "kickrider: no OpenGL ES 3.0 window could be opened: %s\n"
                     "  (tried SDL with the EGL/GLES driver hint; without a display run under xvfb-run, "
                     "or use --headless)\n",
                     error.c_str());
        return 1;
    }
    auto backend = MakeGles3Backend();
    if (!backend) {
        std::fprintf(stderr, "kickrider: the OpenGL ES context (%s) could not build the renderer's shaders\n",
                     mWindow->description().c_str());
        return 1;
    }
    backend->SetAntialias(ParseAntialias(options.antialias));
    Log::Info("window {}x{} on {}, anti-aliasing {}", mWindow->drawableWidth(), mWindow->drawableHeight(),
              mWindow->description(), AntialiasName(backend->antialias()));
    // A seeded picture keeps the headless clock too (hit-stops run on real time otherwise).
    const bool repeatable = !options.screenshotPath.empty() && options.seed.has_value();
    Engine::Init({.realClock = !repeatable});
    mEngineStarted = true;
    // No sound device is a warning and silent play, never a failure.
    Audio::Init(AudioOutput::Device);
    // The backend is moved away here, so its anti-aliasing is set and logged above, while this
    // function still holds it.
    Renderer::SetBackend(std::move(backend));
    Renderer::AttachToEngine();
    SyncScreenSize();
    if (options.debugAi) AIDebugDraw::SetEnabled(true);
    // RunWindowMode may still replace this scene with a quick race once Open has returned.
    if (!options.scene.empty()) {
        SceneManager::LoadScene(options.scene);
    } else if (SceneManager::sceneCountInBuildSettings() > 0) {
        SceneManager::LoadScene(0);
    }
    return 0;
}

void WindowSession::SyncScreenSize() {
    const int w = mWindow->drawableWidth(), h = mWindow->drawableHeight();
    Screen::SetSize(w, h);
    Input::SetScreenSize(w, h);
}

}  // namespace kr::app
