#include "engine/input/KeyState.h"

#include <SDL.h>

namespace engine {

namespace {

SDL_Scancode ToScancode(Key key) {
    switch (key) {
        case Key::F3:
            return SDL_SCANCODE_F3;
    }
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

bool KeyState::IsHeld(Key key) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    const int code = ToScancode(key);
    return keys != nullptr && code > 0 && code < count && keys[code] != 0;
}

}  // namespace engine
