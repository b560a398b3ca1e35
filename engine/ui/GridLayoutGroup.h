#pragma once

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the active children of its object in a grid of equal cells, in sibling order, row by
// row from the start corner (inactive children are skipped and take no cell). Each child gets the
// cell's size and is anchored to the top-left. Columns come from the constraint, or, flexible,
// from as many cells as fit the width. The block of cells sits in the rectangle by
// childAlignment, inside the padding. Its preferred size (for a ContentSizeFitter) is what all the
// rows need, so a collection's content grows with its tiles.
class GridLayoutGroup : public LayoutController, public LayoutElement {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    RectOffset padding;
    Corner startCorner = Corner::UpperLeft;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void PlaceChildren() override;
    Vector2 preferredSize() const override;

private:
    // Columns and rows for `count` children in a rectangle `width` wide.
    void Cells(int count, float width, int& columns, int& rows) const;
    int ChildCount() const;
};

}  // namespace engine::ui
