#pragma once
// The ad operations the screens ask for (painting, quiz, collection, merge), each a no-op while
// its manager does not exist (the managers are made at boot; a flag or a merge scene in a test
// world has none). Without a manager an interstitial chance moves on at once and a rewarded video
// rewards nothing.

#include <string>
#include <utility>

#include "game/ads/AdsManager.h"
#include "game/ads/SecondNetworkAdsManager.h"

namespace game::ads {

// An interstitial chance that passes no has-ad callback and keeps the ads interval.
inline void ShowAdUnit(AdsManager::Action actionDone, std::string placement) {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->ShowAdUnit(std::move(actionDone), std::move(placement), {}, false);
    } else {
        actionDone();
    }
}

inline void ShowRewardVideo(AdsManager::Action actionDone) {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->ShowRewardVideo(std::move(actionDone), "");
    }
}

inline void HideBanner() {
    if (AdsManager* manager = AdsManager::instance()) {
        manager->HideBanner();
    }
}

inline void LoadBannerAds() {
    if (SecondNetworkAdsManager* manager = SecondNetworkAdsManager::instance()) {
        manager->LoadBannerAds();
    }
}

inline void DestroyBanner() {
    if (SecondNetworkAdsManager* manager = SecondNetworkAdsManager::instance()) {
        manager->DestroyBanner();
    }
}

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
