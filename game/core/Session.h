#pragma once
// The flags one screen leaves for another across scene loads. The World owns them (WorldOwned),
// so they end with the run and a test world starts with every flag at its default.

#include "game/core/WorldOwned.h"

namespace game {

struct Session {
    // Set just before Gameplay is opened again from the merge game's home button: the view
    // registry skips its start views, and the navigation selects the mini-game tab and clears it.
    bool backToHome = false;

    static Session& Current() { return WorldOwned<Session>(); }
};

}  // namespace game
