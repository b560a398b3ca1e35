#pragma once
// The merge game's pause popup; its behaviour comes with the merge game. Its static flag is read
// across scenes: set just before Gameplay is opened again from the merge game, it tells the view
// registry to skip its start views and the navigation to select the mini-game tab, which clears
// it.

#include "engine/core/Component.h"

namespace game {

class MergePause : public engine::Component {
public:
    static inline bool backToHome = false;
};

}  // namespace game
