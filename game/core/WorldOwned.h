#pragma once
// State that lives with the World rather than in a static: the current World's one T, made on
// first use and ended with the World, so a new World (a fresh run, a test) starts with a fresh T.
// This is how the engine keeps its own services (the canvas system, the font library).
//
//   struct Session { bool backToHome = false; };
//   WorldOwned<Session>().backToHome = true;

#include "engine/core/World.h"

namespace game {

template <class T>
T& WorldOwned() {
    engine::World* world = engine::World::Current();
    if (T* held = world->GetService<T>()) {
        return *held;
    }
    return *world->EmplaceService<T>();
}

}  // namespace game
