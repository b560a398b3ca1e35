#pragma once
// What a shown screen tells the ad layer and asks of it, without the screens knowing the ad code:
// the ad network fills these in while it lives (it is a World service, so they end with the
// World). In a world without the ad layer both are empty: no native block shows, as with native
// ads switched off, and nobody is told of the room.

#include <functional>

#include "game/core/WorldOwned.h"

namespace game {

struct ScreenAds {
    // Whether native ad blocks are switched on.
    std::function<bool()> nativeAdsOn;
    // A screen was shown that lets the collapsible banner open this high (reference units).
    std::function<void(float room)> screenShown;
    // Who filled them in: a network replaced by a new one leaves the new one's hooks alone.
    const void* owner = nullptr;

    static ScreenAds& Current() { return WorldOwned<ScreenAds>(); }
};

}  // namespace game
