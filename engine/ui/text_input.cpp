/*
 * Queues typed text and editing keys until the reader drains them. Events come from SDL through
 * Watch while input is active, or from Type and PressKey at any time. Start and Stop both empty
 * the queue, so simulated typing must follow Start and draining must precede Stop.
 */
#include "engine/ui/text_input.h"

#include <SDL.h>

#include <mutex>

namespace kr::ui {
namespace {

struct State {
    // Guards the queue, since SDL may run an event watch on another thread.
    std::mutex mutex;
    std::vector<TextInputEvent> queue;
    bool active = false;
    // Stays true after Stop; the watch remains installed and ignores events while inactive.
    bool watching = false;
};

State& S() {
    static State s;
    return s;
}

int Watch(void*, SDL_Event* e) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.active) return 0;
    if (e->type == SDL_TEXTINPUT) {
        s.queue.push_back({TextInputEvent::Kind::Text, e->text.text});
    } else if (e->type == SDL_KEYDOWN) {
        switch (e->key.keysym.sym) {
            case SDLK_BACKSPACE: s.queue.push_back({TextInputEvent::Kind::Backspace, {}}); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: s.queue.push_back({TextInputEvent::Kind::Submit, {}}); break;
            default: break;
        }
    }
    // SDL ignores what an event watch returns.
    return 0;
}

bool HaveVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void TextInput::Start() {
    State& s = S();
    {
        // Released before the SDL calls, because Watch takes this same non-recursive mutex.
        std::lock_guard lock(s.mutex);
        s.active = true;
        s.queue.clear();
    }
    if (HaveVideo()) {
        // A second registration would queue every key twice.
        if (!s.watching) {
            SDL_AddEventWatch(&Watch, nullptr);
            s.watching = true;
        }
        SDL_StartTextInput();
    }
}

void TextInput::Stop() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.active = false;
        s.queue.clear();
    }
    if (HaveVideo()) SDL_StopTextInput();
}

bool TextInput::active() { return S().active; }

void TextInput::Type(const std::string& utf8) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back({TextInputEvent::Kind::Text, utf8});
}

void TextInput::PressKey(TextInputEvent::Kind kind) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back({kind, {}});
}

std::vector<TextInputEvent> TextInput::Drain() {
    std::lock_guard lock(S().mutex);
    std::vector<TextInputEvent> out;
    out.swap(S().queue);
    return out;
}

void TextInput::Clear() {
    std::lock_guard lock(S().mutex);
    S().queue.clear();
}

}  // namespace kr::ui
