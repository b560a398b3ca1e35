#pragma once
// A flag on a white card needs an edge of its own, or a white stripe melts into the card: the
// flag's picture sits inside a thin frame sized to the flag's proportions within its box.

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"

namespace game {

// Sizes `frame` to the largest rectangle of `picture`'s proportions inside `box`, plus `edge` on
// every side; without a picture, to the whole box.
inline void FitFlagFrame(engine::RectTransform* frame, engine::Vector2 box,
                         const engine::Sprite& picture, float edge) {
    if (frame == nullptr) {
        return;
    }
    engine::Vector2 size = box;
    if (picture && picture.rect.width > 0 && picture.rect.height > 0) {
        const float aspect = picture.rect.width / picture.rect.height;
        size = {std::min(box.x, box.y * aspect), std::min(box.y, box.x / aspect)};
    }
    frame->SetSizeDelta({size.x + 2 * edge, size.y + 2 * edge});
}

}  // namespace game
