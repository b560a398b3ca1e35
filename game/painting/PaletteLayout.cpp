/*
 * Places each laid-out child by its index, working out the row's own width so that a short last
 * row is centred too.
 */
#include "game/painting/PaletteLayout.h"

#include <algorithm>
#include <vector>

namespace game {

void PaletteLayout::PlaceChildren() {
    engine::RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    std::vector<engine::RectTransform*> buttons;
    engine::ui::ForEachLaidOutChild(
        *transform(), [&](engine::RectTransform& child) { buttons.push_back(&child); });
    const int count = static_cast<int>(buttons.size());
    const int perRow = std::max(columns, 1);
    const float step = cellSize + spacing;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // With 6 buttons, 4 columns, cells of 100 and spacing 10, row 1 holds 2 and is 210 wide;
        // in a width of 430 it starts at 110.
        const float rowWidth = inRow * step - spacing;
        const float left = (self->rect().width - rowWidth) / 2;
        engine::ui::PlaceAtTopLeft(*buttons[i], {left + (i % perRow) * step, row * step},
                                   {cellSize, cellSize});
    }
}

}  // namespace game
