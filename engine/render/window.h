#pragma once
// Window: an SDL window with an OpenGL ES 3.0 context (through GLX on X11 where the driver
// offers ES profiles there, else EGL), the drawable the renderer's GLES3 backend draws into.
#include <memory>
#include <string>

struct SDL_Window;

namespace kr {

struct WindowConfig {
    std::string title = "Kickrider";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // Null when no window or context could be made; error then says what was tried.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // Pixel size of the drawable (may differ from the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool SetVsync(bool on);
    SDL_Window* sdl() const { return mWindow; }
    // What the driver reports, for the log: "OpenGL ES 3.2 Mesa ... (llvmpipe)".
    const std::string& description() const { return mDescription; }

private:
    Window() = default;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    std::string mDescription;
};

}  // namespace kr
