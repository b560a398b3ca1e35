#pragma once
// What a shown screen tells the ad layer and asks of it, without the screens knowing the ad code:
// the remote settings' holder fills in the native switch when it becomes the source, the ad
// network the room while it lives. They are World-owned, so they end with the World. Left empty
// (a world without the ad layer), no native block shows, as with native ads switched off, and
// nobody is told of the room.

#include <functional>

#include "game/core/WorldOwned.h"

namespace game {

struct ScreenAds {
    // Whether native ad blocks are switched on.
    std::function<bool()> nativeAdsOn;
    // A screen was shown that lets the collapsible banner open this high (reference units).
    std::function<void(float room)> screenShown;
    // Which network filled in screenShown: one replaced by a new one leaves the new one's alone.
    const void* owner = nullptr;

    static ScreenAds& Current() { return WorldOwned<ScreenAds>(); }
};

}  // namespace game
