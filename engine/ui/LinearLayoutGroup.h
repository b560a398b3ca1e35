#pragma once

#include "engine/ui/GridLayoutGroup.h"

namespace engine::ui {

// Places the active children of its object one after another along one axis, in sibling order:
// a row (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup, top to bottom).
// Each child keeps its own size along the axis; across it, a child keeps its size unless
// childForceExpand stretches it to the inner size. The block sits in the rectangle by
// childAlignment, inside the padding; its preferred size is what the children and gaps need.
class LinearLayoutGroup : public LayoutController, public LayoutElement {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childForceExpand = false;  // across the axis

    void PlaceChildren() override;
    Vector2 preferredSize() const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine::ui
