#pragma once
// TextInput: typed text for the focused input field. While started it turns on SDL's text
// input (the on-screen keyboard on phones) and collects SDL text and editing keys through an
// event watch, so the window loop needs no change. Tests and bots type with Type / PressKey.
#include <string>
#include <vector>

namespace kr::ui {

struct TextInputEvent {
    enum class Kind { Text, Backspace, Submit, Cancel } kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

class TextInput {
public:
    static void Start();
    static void Stop();
    static bool active();

    static void Type(const std::string& utf8);
    static void PressKey(TextInputEvent::Kind kind);
    // Everything typed since the last call, in order.
    static std::vector<TextInputEvent> Drain();
    static void Clear();
};

}  // namespace kr::ui
