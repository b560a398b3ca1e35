#pragma once
// Whether a key of the keyboard is held right now, read from SDL's keyboard state (which the
// input system's event polling keeps up to date). Headless runs have no keyboard: every key reads
// as up. For developer switches such as F3; the game's own controls go through the pointer.

namespace engine {

enum class Key { F3 };

class KeyState {
public:
    static bool IsHeld(Key key);
};

}  // namespace engine
