#include "game/ads/SecondNetworkAdsManager.h"

#include "engine/core/Log.h"

namespace game {

void SecondNetworkAdsManager::InitializeNetwork() {
    networkStarted_ = true;
    engine::Log::Info("second ad network started");
}

void SecondNetworkAdsManager::LoadBannerAds() {
    ++bannerRequests_;
    engine::Log::Info("bottom banner requested");
}

}  // namespace game
