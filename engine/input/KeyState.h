#pragma once
// Presses of keyboard keys, for developer switches such as F3 (the game's own controls go
// through the pointer). A press is seen once, by the next call of WasPressed for that key, even
// one released again within the same frame; repeats of a held key do not count. Headless runs
// have no keyboard: no key is ever pressed there.

#include "engine/input/Input.h"  // engine::Key

namespace engine {

class KeyState {
public:
    // Whether `key` went down since the last call for it.
    static bool WasPressed(Key key);
};

}  // namespace engine
