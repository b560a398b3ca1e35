/*
 * Answers how a canvas stands to those above it by climbing the hierarchy on each call, so nothing
 * here goes stale when an object is reparented, and enters or leaves the CanvasSystem as the
 * canvas is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasSystem.h"

namespace engine::ui {
namespace {

// The search begins at the parent, so a canvas never finds itself.
Canvas* CanvasAbove(const Canvas& canvas) {
    Transform* parent = canvas.transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled())
        CanvasSystem::Current().Fit(*this);
}

bool Canvas::isRootCanvas() const {
    return CanvasAbove(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(*root)) root = above;
    return root;
}

bool Canvas::isShown() const {
    if (!isActiveAndEnabled())
        return false;
    for (Canvas* above = CanvasAbove(*this); above; above = CanvasAbove(*above)) {
        if (!above->enabled())
            return false;
    }
    return true;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* above = CanvasAbove(*root)) root = above;
    return root->scaleFactor_;
}

void Canvas::OnEnable() {
    CanvasSystem::Current().Register(this);
}

void Canvas::OnDisable() {
    // Find, not Current: a canvas going away must not create a system just to leave it.
    if (CanvasSystem* system = CanvasSystem::Find())
        system->Unregister(this);
}

}  // namespace engine::ui
