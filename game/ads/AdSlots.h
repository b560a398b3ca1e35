#pragma once
// The sizes of the ads that share the screen with the game, in canvas units of the 1080 x 1920
// reference screen: the bottom banner slot and the medium rectangle. Screens keep their controls
// clear of them; the simulated networks draw their ads at these sizes.

#include "engine/ui/CanvasScaler.h"

namespace game {

inline constexpr engine::Vector2 kBannerSlot{engine::ui::kReferenceWidth, 170};
inline constexpr engine::Vector2 kMrecSlot{900, 750};

}  // namespace game
