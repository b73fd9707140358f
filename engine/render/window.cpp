#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/render/gl/driver_kind.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/screen.h"

namespace kr {

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    // On X11 SDL makes the ES context through GLX when the driver offers ES profiles there and
    // through EGL otherwise. GLX is preferred: Mesa's software driver presents through shared
    // memory on GLX but streams every frame down the X socket on EGL, which costs a software-
    // rendered frame several milliseconds. Setting these variables in the environment still
    // forces EGL.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL could not start its video subsystem (is there a display? DISPLAY=") +
                (SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "unset") + "): " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->mWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->mWindow) {
        error = std::string("SDL could not open a ") + std::to_string(config.width) + "x" +
                std::to_string(config.height) + " OpenGL window on the '" + SDL_GetCurrentVideoDriver() +
                "' video driver: " + SDL_GetError();
        return nullptr;
    }
    w->mContext = SDL_GL_CreateContext(w->mWindow);
    if (!w->mContext) {
        error = std::string("SDL could not create an OpenGL ES 3.0 context (GLX or EGL, ES profile, 24-bit depth) on the '") +
                SDL_GetCurrentVideoDriver() + "' video driver: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->mWindow, w->mContext);
    gl::SetContextAlive(true);
#ifndef __EMSCRIPTEN__
    // The browser paces the page's frames itself.
    w->SetVsync(config.vsync);
#endif
    // The game paces itself to the display; Xvfb and some drivers report no rate (0).
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(w->mWindow, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
    const auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->mDescription = str(GL_VERSION) + " (" + gl::RendererName() + ")";
    return w;
}

Window::~Window() {
    if (mContext) {
        gl::SetContextAlive(false);
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() { SDL_GL_SwapWindow(mWindow); }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return h;
}

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace kr
