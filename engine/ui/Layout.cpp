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

void PlaceAtTopLeft(RectTransform& child, Vector2 topLeft, Vector2 size) {
    Vector2 pivot = child.pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)});
}

}  // namespace engine::ui
