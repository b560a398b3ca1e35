/*
 * Copies the preferred size of the object's first enabled layout element onto its rectangle, one
 * axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace engine::ui {

void ContentSizeFitter::ResizeSelf() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    const LayoutElement* element = nullptr;
    for (const auto& component : gameObject()->components()) {
        if (!component->enabled())
            continue;
        // A failed cast leaves element null, so it is still null after the loop when nothing
        // matched.
        if ((element = dynamic_cast<const LayoutElement*>(component.get())))
            break;
    }
    if (!element)
        return;
    if (horizontalFit == FitMode::PreferredSize) {
        float width = element->preferredSize().x;
        // A negative size means no preference and leaves the axis alone; zero is applied.
        if (width >= 0)
            self->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    }
    if (verticalFit == FitMode::PreferredSize) {
        // Read after the width is set: a wrapped text's height depends on it.
        float height = element->preferredSize().y;
        if (height >= 0)
            self->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    }
}

}  // namespace engine::ui
