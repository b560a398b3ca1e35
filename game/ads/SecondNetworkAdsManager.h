#pragma once
// The second ad network's manager: the collapsible banner of the bottom slot. Until that network
// is wired in, it records that it was started and that the bottom banner was asked for.

#include "game/ads/PersistentSingleton.h"

namespace game {

class SecondNetworkAdsManager : public PersistentSingleton<SecondNetworkAdsManager> {
public:
    void InitializeNetwork();
    // Asks for the bottom banner (the rotation starts with the collapsible one).
    void LoadBannerAds();

    bool networkStarted() const { return networkStarted_; }
    int bannerRequests() const { return bannerRequests_; }

private:
    bool networkStarted_ = false;
    int bannerRequests_ = 0;
};

}  // namespace game
