#pragma once

// How the small OS services (vibration, URL opener, toast) are found: each is a service of the
// current World, and the desktop implementation is installed the first time one is asked for,
// unless a test or a port has set its own with World::SetService<Interface>.

#include <memory>

#include "engine/core/World.h"

namespace engine::detail {

template <class Interface, class Desktop>
Interface& DeviceService() {
    World* world = World::Current();
    if (world == nullptr) {
        static Desktop outsideAnyWorld;
        return outsideAnyWorld;
    }
    if (Interface* service = world->GetService<Interface>()) {
        return *service;
    }
    return *world->SetService<Interface>(std::make_unique<Desktop>());
}

}  // namespace engine::detail
