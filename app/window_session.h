#pragma once
// WindowSession: what window mode and the render benchmark share: the engine started with a
// real clock, a window with a GLES3 context, the GLES3 backend installed, the first scene
// loaded. The destructor tears it all down in the right order.
#include <memory>

#include "app/app_options.h"
#include "engine/render/window.h"

namespace kr::app {

class WindowSession {
public:
    WindowSession() = default;
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // 0 on success; otherwise prints one message saying what was tried and returns the
    // process exit code.
    int Open(const AppOptions& options, bool vsync);
    Window& window() { return *mWindow; }
    // Passes the drawable's size to Screen and Input.
    void SyncScreenSize();

private:
    std::unique_ptr<Window> mWindow;
    bool mEngineStarted = false;
};

}  // namespace kr::app
