#include "engine/input/KeyState.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
std::atomic<int> presses[kKeys];

int IndexOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_F3:
            return static_cast<int>(Key::F3);
        default:
            return -1;
    }
}

// Sees every event as SDL queues it, so a press is counted however soon it is released.
int Watch(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
        if (const int index = IndexOf(event->key.keysym.sym); index >= 0)
            ++presses[index];
    }
    return 0;
}

}  // namespace

bool KeyState::WasPressed(Key key) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    static const bool watching = (SDL_AddEventWatch(&Watch, nullptr), true);
    (void)watching;
    return presses[static_cast<int>(key)].exchange(0) > 0;
}

}  // namespace engine
