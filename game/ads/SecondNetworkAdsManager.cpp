#include "game/ads/SecondNetworkAdsManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdRemote.h"
#include "game/ads/AdReports.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

AdNetwork& Network() {
    return AdNetwork::Current();
}
bool BannersOn() {
    return AdRemote::On(&AdRemoteSettings::banner_ad_on_off);
}
bool CollapOn() {
    return AdRemote::On(&AdRemoteSettings::collap_ad_on_off);
}
void ShowMediationBanner() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowBanner();
    }
}

}  // namespace

void SecondNetworkAdsManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    isDebug = Network().settings().secondNetworkDebug;
    BannerAdUnitId = Network().settings().collapsible.unitId;
    AdRemote::Fetched() += {this, &SecondNetworkAdsManager::OnRemoteFetched};
    SceneLoadAds::Current().loadBannerAds = [] {
        if (SecondNetworkAdsManager* manager = instance()) {
            manager->LoadBannerAds();
        }
    };
}

void SecondNetworkAdsManager::OnRemoteFetched() {
    if (const AdRemoteSettings* remote = AdRemote::Current();
        remote && !remote->collap_id.empty()) {
        BannerAdUnitId = remote->collap_id;
    }
}

void SecondNetworkAdsManager::InitializeNetwork() {
    if (isDebug) {
        return;
    }
    networkStarted_ = true;
    Network().Initialize([] {});
    engine::Log::Info("second ad network started");
}

void SecondNetworkAdsManager::LoadBannerAds() {
    ++bannerRequests_;
    if (!BannersOn()) {
        return;
    }
    if (CollapOn()) {
        engine::Log::Error("============================LOAD COLLAP");
        DestroyBanner();
        if (!hasView_) {
            CreateBannerView();
        }
        engine::Log::Info("Loading banner ad.");
        // The request carries the extra "collapsible" = "bottom".
        Network().Load(AdFormat::Collapsible, BannerAdUnitId);
        RegisterBannerEventHandlers();
    }
    ShowBanner();
}

void SecondNetworkAdsManager::CreateBannerView() {
    if (!BannersOn() || !CollapOn()) {
        return;
    }
    if (hasView_) {
        Network().Destroy(AdFormat::Collapsible);
    }
    engine::Log::Error("======================= CREATE COLLAP");
    isBannerShowing = true;
    if (const std::string remoteId = AdRemote::Value(&AdRemoteSettings::collap_id, std::string());
        !remoteId.empty()) {
        BannerAdUnitId = remoteId;
    }
    Network().SetPosition(AdFormat::Collapsible, AdPosition::BottomCenter);
    hasView_ = true;
    isCollapLoaded = true;
}

void SecondNetworkAdsManager::ShowBanner() {
    if (isDebug || !BannersOn()) {
        return;
    }
    if (CollapOn() && isCollapLoaded && hasView_) {
        if (AdsManager* ads = AdsManager::instance()) {
            ads->HideBanner();
        }
        isBannerShowing = true;
        engine::Log::Error("======================= SHOW COLLAP");
        Network().SetVisible(AdFormat::Collapsible, true);
        SetStartReloadShowMAX(true);
        return;
    }
    engine::Log::Error("======================= SHOW MAX");
    ShowMediationBanner();
}

void SecondNetworkAdsManager::SetStartReloadShowMAX(bool isShow) {
    if (handOverRoutine_) {
        engine::StopCoroutine(std::exchange(handOverRoutine_, {}));
    }
    if (isShow) {
        engine::Log::Error("======================= WAIT SHOW MAX");
        handOverRoutine_ = engine::StartCoroutine(this, HandOver());
    }
}

engine::Routine SecondNetworkAdsManager::HandOver() {
    co_await engine::Delay(
        static_cast<float>(AdRemote::Value(&AdRemoteSettings::collap_life_time, 8)));
    handOverRoutine_ = {};
    ShowMediationBanner();
}

void SecondNetworkAdsManager::SetStartReloadCollap(bool isShow) {
    if (reloadCollapRoutine_) {
        engine::StopCoroutine(std::exchange(reloadCollapRoutine_, {}));
    }
    if (isShow) {
        engine::Log::Error("======================= RELOAD COLLAP");
        reloadCollapRoutine_ = engine::StartCoroutine(this, ReloadCollap());
    }
}

engine::Routine SecondNetworkAdsManager::ReloadCollap() {
    engine::Log::Error("======================= CALL RELOAD COLLAP");
    co_await engine::Delay(
        static_cast<float>(AdRemote::Value(&AdRemoteSettings::time_refresh_banner, 30)));
    reloadCollapRoutine_ = {};
    LoadBannerAds();
}

void SecondNetworkAdsManager::DestroyBanner() {
    SetStartReloadShowMAX(false);
    SetStartReloadCollap(false);
    if (hasView_) {
        engine::Log::Error("======================= DESTROY");
        RemoveListener();
        Network().Destroy(AdFormat::Collapsible);
        hasView_ = false;
    }
}

void SecondNetworkAdsManager::StopAllCorountineAndHideBanner() {
    SetStartReloadShowMAX(false);
    SetStartReloadCollap(false);
    if (hasView_) {
        DestroyBanner();
    }
}

void SecondNetworkAdsManager::HideBanner() {
    Network().SetVisible(AdFormat::Collapsible, false);
    isBannerShowing = false;
}

void SecondNetworkAdsManager::RegisterBannerEventHandlers() {
    AdEvents& events = Network().Events(AdFormat::Collapsible);
    events.OnAdLoadedEvent += {this, &SecondNetworkAdsManager::OnBannerLoaded};
    events.OnAdLoadFailedEvent += {this, &SecondNetworkAdsManager::OnBannerLoadFailed};
    events.OnAdExpandedEvent += {this, &SecondNetworkAdsManager::OnBannerOpened};
    events.OnAdRevenuePaidEvent += {this, &SecondNetworkAdsManager::OnBannerPaid};
}

void SecondNetworkAdsManager::RemoveListener() {
    AdEvents& events = Network().Events(AdFormat::Collapsible);
    events.OnAdLoadedEvent -= {this, &SecondNetworkAdsManager::OnBannerLoaded};
    events.OnAdLoadFailedEvent -= {this, &SecondNetworkAdsManager::OnBannerLoadFailed};
    events.OnAdExpandedEvent -= {this, &SecondNetworkAdsManager::OnBannerOpened};
    events.OnAdRevenuePaidEvent -= {this, &SecondNetworkAdsManager::OnBannerPaid};
}

void SecondNetworkAdsManager::OnBannerLoaded(const AdInfo&) {
    isCollapLoaded = true;
    engine::Log::Error("============================LOAD SUCCESS");
    bannerRetryAttempt = 0;
    ShowBanner();
}

void SecondNetworkAdsManager::OnBannerLoadFailed(const AdError&) {
    engine::Log::Error("============================LOAD FAIL");
    isCollapLoaded = false;
    ++bannerRetryAttempt;
    ShowBanner();
}

void SecondNetworkAdsManager::OnBannerOpened(const AdInfo&) {
    engine::Log::Error("============================OPEN COLLAP");
}

void SecondNetworkAdsManager::OnBannerPaid(const AdInfo& ad) {
    engine::Log::Info("Banner view paid {} {}.", ad.valueMicros, ad.currencyCode);
    AdReports::Current().ReportBannerRevenue(ad, BannerAdUnitId);
}

}  // namespace game
