#pragma once

// Finding or making the one service of a type that a World keeps, for the services that make
// themselves on first use (the scheduler, the tween runner). T is made with the World.

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
T& InstallService(World& world) {
    if (T* service = world.GetService<T>()) {
        return *service;
    }
    return *world.EmplaceService<T>(world);
}

// The current World's, installed if needed; null (with an error line saying what could not run)
// when there is no World.
template <class T>
T* CurrentService(std::string_view needs) {
    World* world = World::Current();
    if (!world) {
        Log::Error("there is no World to run {}", needs);
        return nullptr;
    }
    return &InstallService<T>(*world);
}

}  // namespace engine
