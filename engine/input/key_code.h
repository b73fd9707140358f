#pragma once
// Keys the game cares about. Esc and the Android back key both arrive as Escape, so
// "back" code checks one key on every platform.
namespace kr {

enum class KeyCode {
    None,
    Escape,  // also the Android back key
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    P,
    Count,
};

}  // namespace kr
