#include "engine/ui/Layout.h"

#include "engine/ui/CanvasSystem.h"

namespace engine::ui {

void LayoutController::OnEnable() {
    CanvasSystem::Current().Register(this);
}

void LayoutController::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::Find())
        system->Unregister(this);
}

}  // namespace engine::ui
