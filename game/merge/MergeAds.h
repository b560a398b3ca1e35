#pragma once
// The ad calls of the merge game, each a no-op while its manager does not exist (a merge scene in
// a test world has none): an interstitial chance then moves on at once.

#include "game/painting/AdCalls.h"

namespace game::merge {

// Clears the bottom ad slot while a popup and its medium rectangle need the bottom of the screen.
inline void DestroyBanner() {
    if (SecondNetworkAdsManager* manager = SecondNetworkAdsManager::instance()) {
        manager->DestroyBanner();
    }
}

}  // namespace game::merge
