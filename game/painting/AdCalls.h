#pragma once
// The ad operations the flag level asks for, each a no-op while its manager does not exist (the
// managers are made at boot; a flag in a test world has none).

#include "game/ads/AdsManager.h"
#include "game/ads/SecondNetworkAdsManager.h"

namespace game::ads {

inline void HideMRECs() {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->HideMRECs();
    }
}

inline void ShowMRECsBottom() {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->ShowMRECsBottom();
    }
}

inline void ShowBannerOnly() {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->ShowBannerOnly();
    }
}

inline void StopAllCorountineAndHideBanner() {
    if (SecondNetworkAdsManager* manager = SecondNetworkAdsManager::instance()) {
        manager->StopAllCorountineAndHideBanner();
    }
}

}  // namespace game::ads
