#pragma once
// Lays a palette's buttons out in rows of at most `columns`, from the top, each row centred, in
// sibling order: a shuffle by sibling moves shows on screen at the next layout pass.

#include "engine/ui/Layout.h"

namespace game {

class PaletteLayout : public engine::ui::LayoutController {
public:
    float cellSize = 100;
    float spacing = 0;
    int columns = 4;

    void PlaceChildren() override;
};

}  // namespace game
