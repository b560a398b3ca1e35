#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace engine::ui {
Vector2 LinearLayoutGroup::preferredSize() const {
    float along = 0, across = 0;
    int count = 0;
    ForEachLaidOutChild(*transform(), [&](RectTransform& child) {
        Vector2 size = child.rect().size();
        along += vertical_ ? size.y : size.x;
        across = std::max(across, vertical_ ? size.x : size.y);
        ++count;
    });
    along += spacing * std::max(count - 1, 0);
    return vertical_ ? Vector2{padding.horizontal() + across, padding.vertical() + along}
                     : Vector2{padding.horizontal() + along, padding.vertical() + across};
}

void LinearLayoutGroup::PlaceChildren() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    Vector2 size = self->rect().size();
    Vector2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    Vector2 needed = preferredSize() - Vector2{padding.horizontal(), padding.vertical()};
    Vector2 align = AnchorFractions(childAlignment);
    // Positions run from the top-left corner, x right and y down.
    float cursor = vertical_ ? padding.top + (inner.y - needed.y) * (1 - align.y)
                             : padding.left + (inner.x - needed.x) * align.x;
    ForEachLaidOutChild(*transform(), [&](RectTransform& child) {
        Vector2 childSize = child.rect().size();
        if (childForceExpand) {
            (vertical_ ? childSize.x : childSize.y) = vertical_ ? inner.x : inner.y;
        }
        Vector2 topLeft =
            vertical_ ? Vector2{padding.left + (inner.x - childSize.x) * align.x, cursor}
                      : Vector2{cursor, padding.top + (inner.y - childSize.y) * (1 - align.y)};
        cursor += (vertical_ ? childSize.y : childSize.x) + spacing;
        PlaceAtTopLeft(child, topLeft, childSize);
    });
}

}  // namespace engine::ui
