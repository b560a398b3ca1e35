#pragma once
// How the painting mode compares colours.

#include "engine/core/Math.h"

namespace game {

// The same colour, all four channels: their squared differences sum to less than 1e-10.
inline bool SameColor(engine::Color a, engine::Color b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// (0, 0, 0, 0): no colour chosen, or none painted.
inline bool IsNoColor(engine::Color color) {
    return SameColor(color, engine::Color::clear);
}

}  // namespace game
