/*
 * Maps SDL events onto the raw event methods of an InputState. Positions are converted to
 * bottom-left pixels with the screen size the state holds at that moment, and the left mouse
 * button is presented as a finger with its own id. Nothing resolves here: the queued events wait
 * for the next BeginFrame.
 */
#include "engine/input/sdl_input.h"

namespace kr {
namespace {

// SDL mouse coordinates are window pixels from the top-left.
Vec2 FromWindow(int x, int y, const InputState& s) {
    // On a 720 pixel high screen, y 0 at the top becomes 720 and y 700 becomes 20.
    return {static_cast<float>(x), static_cast<float>(s.screenSize().y - y)};
}

// SDL touch coordinates are 0..1 across the window, from the top-left.
Vec2 FromNormalised(float x, float y, const InputState& s) {
    const Vec2 size(s.screenSize());
    // On a 1280 by 720 screen, (0.25, 0.25) becomes (320, 540).
    return {x * size.x, (1.0f - y) * size.y};
}

}  // namespace

// Keys without a mapping become None, which InputState::KeyDown and KeyUp ignore, so callers need
// no check of their own.
KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_p: return KeyCode::P;
        default: return KeyCode::None;
    }
}

void TranslateSdlEvent(const SDL_Event& e, InputState& s) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Taking those as
            // well would give one finger two touches.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                s.FingerDown(kMouseFingerId, FromWindow(e.button.x, e.button.y, s));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                s.FingerUp(kMouseFingerId, FromWindow(e.button.x, e.button.y, s));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Dragging needs the left button; motion with just another button held still counts as
            // hovering. A move whose press never reached the state is dropped when the finger
            // resolves.
            if (e.motion.state & SDL_BUTTON_LMASK) {
                s.FingerMove(kMouseFingerId, FromWindow(e.motion.x, e.motion.y, s));
            } else {
                s.PointerHover(FromWindow(e.motion.x, e.motion.y, s));
            }
            break;
        // Touches SDL makes up from the mouse (when asked to) would double the mouse finger.
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            s.FingerDown(e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            s.FingerMove(e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            s.FingerUp(e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is not a new press.
            if (!e.key.repeat) s.KeyDown(KeyCodeFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            s.KeyUp(KeyCodeFromSdl(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                // The new height applies to events translated from now on; positions already
                // queued keep the old conversion.
                s.SetScreenSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases for these fingers and keys may never be delivered once focus is
                // gone, so both are ended here.
                s.CancelAllTouches();
                s.ReleaseAllKeys();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            s.CancelAllTouches();
            s.ReleaseAllKeys();
            break;
        default:
            break;
    }
}

}  // namespace kr
