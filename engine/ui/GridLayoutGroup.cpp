/*
 * Lays children out in equal cells and reports the size that takes. Placement and preferred size
 * both take their columns and rows from the same calculation, so they agree for a given width and
 * child count. Indices run in child order and are mirrored afterwards for other start corners.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

namespace engine::ui {

int GridLayoutGroup::ChildCount() const {
    int count = 0;
    ForEachLaidOutChild(*transform(), [&](RectTransform&) { ++count; });
    return count;
}

void GridLayoutGroup::Cells(int count, float width, int& columns, int& rows) const {
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            break;
        case GridConstraint::FixedRowCount:
            columns = (count + fixed - 1) / fixed;
            break;
        case GridConstraint::Flexible:
            // N cells need only N - 1 gaps, so one spacing is added before dividing: width 320,
            // cells 100, spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing an
            // exact fit.
            columns = static_cast<int>(std::floor(
                (width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
            break;
    }
    // Never more columns than children, so a short single row is aligned by its real width.
    columns = std::clamp(columns, 1, std::max(count, 1));
    rows = std::max(1, (count + columns - 1) / columns);
}

void GridLayoutGroup::PlaceChildren() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    int count = ChildCount();
    if (count == 0)
        return;
    Vector2 size = self->rect().size();
    int columns = 0, rows = 0;
    Cells(count, size.x, columns, rows);
    Vector2 needed{columns * cellSize.x + (columns - 1) * spacing.x,
                   rows * cellSize.y + (rows - 1) * spacing.y};
    // Where the block of cells starts, measured from the top-left corner.
    Vector2 align = AnchorFractions(childAlignment);
    // The spare room is shared out by the alignment; y is flipped because start.y grows downwards.
    Vector2 start{padding.left + (size.x - needed.x - padding.horizontal()) * align.x,
                  padding.top + (size.y - needed.y - padding.vertical()) * (1 - align.y)};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    int index = 0;
    ForEachLaidOutChild(*transform(), [&](RectTransform& cell) {
        int column = index % columns;
        int row = index / columns;
        ++index;
        if (fromRight)
            column = columns - 1 - column;
        if (fromBottom)
            row = rows - 1 - row;
        PlaceAtTopLeft(
            cell,
            {start.x + (cellSize.x + spacing.x) * column, start.y + (cellSize.y + spacing.y) * row},
            cellSize);
    });
}

Vector2 GridLayoutGroup::preferredSize() const {
    int count = ChildCount();
    RectTransform* self = rectTransform();
    int columns = 0, rows = 0;
    Cells(count, self ? self->rect().width : 0, columns, rows);
    // Cells never returns less than one, so an empty grid is reset to ask for its padding alone.
    if (count == 0)
        columns = rows = 0;
    return {padding.horizontal() + columns * cellSize.x + std::max(columns - 1, 0) * spacing.x,
            padding.vertical() + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
}

}  // namespace engine::ui
