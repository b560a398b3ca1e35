#pragma once
// The rate prompt's layout, on its own canvas under the Gameplay scene's root canvas.

#include "game/scenes/Layout.h"

namespace game {

class RateManager;

RateManager* BuildRateManager(const Node& parent, const UiArt& art, int sortingOrder);

}  // namespace game
