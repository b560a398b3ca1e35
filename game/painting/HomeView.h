#pragma once
// A screen of the Gameplay scene whose behaviour comes with its own issue; until then it is an
// empty view, so the scene and its registry hold every screen from the start.

#include "game/core/UIView.h"

namespace game {

class HomeView : public UIView {};

}  // namespace game
