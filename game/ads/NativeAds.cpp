#include "game/ads/NativeAds.h"

#include <algorithm>
#include <cmath>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "game/ads/AdRemote.h"

namespace game {

void NativeAds::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (isActive) {
        hasAD = true;
        if (load) {
            load->SetActive(false);
        }
    }
}

void NativeAds::CheckActive() {
    if (hasAD) {
        gameObject()->SetActive(true);
    }
}

float NativeAdsAdOnce::RetryDelay(float temp) {
    return std::pow(2.0f, std::min(3.0f, temp));
}

void NativeAdsAdOnce::Start() {
    idNative = AdRemote::Value(&AdRemoteSettings::native_ad_id, std::string());
    RequestNativeAd();
}

void NativeAdsAdOnce::RequestNativeAd() {
    engine::MainThreadDispatcher::Enqueue([self = engine::Ref<NativeAdsAdOnce>(this)] {
        if (self) {
            self->Request();
        }
    });
}

void NativeAdsAdOnce::Request() {
    RemoveHandlers();
    AdEvents& events = AdNetwork::Current().Events(AdFormat::Native);
    events.OnAdLoadedEvent += {this, &NativeAdsAdOnce::HandleNativeAdLoaded};
    events.OnAdLoadFailedEvent += {this, &NativeAdsAdOnce::HandleAdFailedToLoad};
    events.OnAdClickedEvent += {this, &NativeAdsAdOnce::HandleNativeAdClicked};
    AdNetwork::Current().Load(AdFormat::Native, idNative);
}

void NativeAdsAdOnce::RemoveHandlers() {
    AdEvents& events = AdNetwork::Current().Events(AdFormat::Native);
    events.OnAdLoadedEvent -= {this, &NativeAdsAdOnce::HandleNativeAdLoaded};
    events.OnAdLoadFailedEvent -= {this, &NativeAdsAdOnce::HandleAdFailedToLoad};
    events.OnAdClickedEvent -= {this, &NativeAdsAdOnce::HandleNativeAdClicked};
}

void NativeAdsAdOnce::OnDestroy() {
    RemoveHandlers();
}

void NativeAdsAdOnce::HandleNativeAdLoaded(const AdInfo& ad) {
    RemoveHandlers();
    adNative = ad;
    nativeLoaded = true;
    temp = 0;
}

void NativeAdsAdOnce::HandleAdFailedToLoad(const AdError&) {
    RemoveHandlers();
    temp += 1;
    engine::Invoke(this, &NativeAdsAdOnce::RequestNativeAd, RetryDelay(temp));
}

void NativeAdsAdOnce::HandleNativeAdClicked(const AdInfo&) {
    isOpenNativeAds = true;
}

void NativeAdsAdOnce::Update() {
    if (!nativeLoaded || !AdRemote::On(&AdRemoteSettings::native_ad_on_off) || idNative.empty()) {
        return;
    }
    nativeLoaded = false;
    if (!nativeAd || !nativeAd->bigIcon || !nativeAd->smallIconChoice || !nativeAd->headline ||
        !nativeAd->advertiser || !nativeAd->cta || !nativeAd->load) {
        engine::Log::Error("native ad: the block {} lacks one of its parts", GetName());
        return;
    }
    if (!nativeAd->load->activeSelf()) {
        return;  // the scene hid the placeholder: the ad is not shown
    }
    // The network tracks views and clicks on these labels; the simulation paints a plain icon.
    nativeAd->bigIcon->SetColor(engine::Color::FromHex("#3B82F6"));
    nativeAd->smallIconChoice->SetColor(engine::Color::FromHex("#9CA3AF"));
    nativeAd->headline->SetText(adNative.creative);
    nativeAd->advertiser->SetText(adNative.networkName);
    nativeAd->cta->SetText("Install");
    nativeAd->SetActive(true);
}

}  // namespace game
