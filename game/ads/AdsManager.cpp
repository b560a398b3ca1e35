#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Toast.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdRemote.h"
#include "game/ads/AdReports.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/core/SavedState.h"

// Marks a toast's text for the translations; the overlay shows it translated.
#define N_(text) text

namespace game {

namespace {

AdNetwork& Network() {
    return AdNetwork::Current();
}
AdReports& Reports() {
    return AdReports::Current();
}
int GameClockSeconds() {
    return static_cast<int>(engine::Time::time());
}

}  // namespace

float AdsManager::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void AdsManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    const AdsSettings& settings = Network().settings();
    isDebug = settings.isDebug;
    InterstitialAdUnitId = settings.interstitial.unitId;
    RewardedAdUnitId = settings.rewarded.unitId;
    BannerAdUnitId = settings.banner.unitId;
    MrecAdUnitId = settings.mrec.unitId;
    AdRemote::Fetched() += {this, &AdsManager::OnRemoteFetched};
    AdOverlay::Create();
}

void AdsManager::OnRemoteFetched() {
    if (const AdRemoteSettings* remote = AdRemote::Current();
        remote && !remote->mrec_ad_id.empty()) {
        MrecAdUnitId = remote->mrec_ad_id;
        InitializeMRecAds();
    }
}

// ---- the facade ---------------------------------------------------------------------------

void AdsManager::ShowAdUnit(Action actionDone, std::string position, Action hasAd,
                            bool ignore_ads_interval) {
    forceAdsPosition() = std::move(position);
    if (isDebug || !IsDone() || !AdRemote::On(&AdRemoteSettings::inter_ad_on_off)) {
        actionDone();
        return;
    }
    Reports().TrackEvent("af_inters_call_show");
    if (!ignore_ads_interval && !doneAdsInterval) {
        engine::Log::Info("miss time");
        actionDone();
        return;
    }
    Reports().TrackEvent("af_inters_passed_capping_time");
    if (!Network().IsReady(AdFormat::Interstitial)) {
        actionDone();
        return;
    }
    AppOpenAdManager::ResumeFromAds() = true;
    engine::Log::Info("ad ready, show ad");
    Reports().TrackEvent("af_inters_available");
    doneAdsInterval = false;
    actionFullAds() = std::move(actionDone);
    isAdsShowing = true;
    if (hasAd) {
        hasAd();
    }
    Network().Show(AdFormat::Interstitial);
}

void AdsManager::ShowRewardVideo(Action actionDone, std::string position) {
    if (isDebug) {
        actionDone();
        return;
    }
    rewardAdsPosition() = std::move(position);
    Reports().TrackEvent("af_rewarded_call_show");
    if (Network().IsReady(AdFormat::Rewarded)) {
        AppOpenAdManager::ResumeFromAds() = true;
        Reports().TrackEvent("af_rewarded_successfullyloaded");
        Reports().TrackEvent("af_rewarded_available");
        actionRewarded() = std::move(actionDone);
        isAdsShowing = true;
        Network().Show(AdFormat::Rewarded);
        return;
    }
    ShowMessage(N_("Ads not ready yet!"));
    if (CheckInternet()) {
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady", "");
    } else {
        ShowMessage(N_("No internet connection!"));
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady", "");
    }
}

void AdsManager::SetDone() {
    if (!SavedState::Has(saved::doneAds)) {
        SavedState::Mark(saved::doneAds);
        SavedState::Save();
    }
}

bool AdsManager::IsDone() {
    return SavedState::Has(saved::doneAds);
}

void AdsManager::SetFirstUse() {
    if (!SavedState::Has(saved::firstUse)) {
        SavedState::Mark(saved::firstUse);
        SavedState::Save();
    }
}

bool AdsManager::IsDoneFirstUse() {
    return SavedState::Has(saved::firstUse);
}

bool AdsManager::IsNoAds() {
    return SavedState::Get(saved::noAds);
}

void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    // Earlier waits go on: each sets the flag when its own time is up.
    engine::StartCoroutine(this, IntervalWait());
}

engine::Routine AdsManager::IntervalWait() {
    co_await engine::DelayRealtime(
        static_cast<float>(AdRemote::Value(&AdRemoteSettings::inter_ad_capping_time, 12)));
    doneAdsInterval = true;
}

void AdsManager::CheckResetAdsInterval() {
    if (isAdsShowing) {
        engine::Log::Info("Reset AdsShowing");
        isAdsShowing = false;
        SetAdsInterval();
    }
}

bool AdsManager::CheckInternet() {
    return Network().online();
}

void AdsManager::ShowMessage(std::string msg) {
    engine::Toast::Show(std::move(msg));
}

void AdsManager::LogAdEvent(std::string_view evName, std::string_view placement,
                            std::string_view error) {
    Reports().LogAdsEvent(evName, placement, error);
}

// ---- start and full-screen loading --------------------------------------------------------

void AdsManager::LoadAdsMAX() {
    networkStarted_ = true;
    Network().Initialize([self = engine::Ref<AdsManager>(this)] {
        if (self) {
            self->OnSdkInitialized();
        }
    });
    if (SavedState::Has(saved::showRate)) {
        SetDone();
    }
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("mediation network initialized");
    engine::Log::Error("============================MAX INITIALIZED");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    engine::Invoke(this, &AdsManager::InitializeBannerAds, 0.5f);
    if (!AdRemote::Value(&AdRemoteSettings::mrec_ad_id, std::string()).empty()) {
        InitializeMRecAds();
    }
}

void AdsManager::InitializeInterstitialAds() {
    AdEvents& events = Network().Events(AdFormat::Interstitial);
    events.OnAdLoadedEvent += {this, &AdsManager::InterstitialOnAdLoadedEvent};
    events.OnAdLoadFailedEvent += {this, &AdsManager::InterstitialOnAdLoadFailedEvent};
    events.OnAdDisplayedEvent += {this, &AdsManager::InterstitialOnAdDisplayedEvent};
    events.OnAdDisplayFailedEvent += {this, &AdsManager::InterstitialOnAdDisplayFailedEvent};
    events.OnAdClickedEvent += {this, &AdsManager::InterstitialOnAdClickedEvent};
    events.OnAdHiddenEvent += {this, &AdsManager::InterstitialOnAdHiddenEvent};
    events.OnAdRevenuePaidEvent += {this, &AdsManager::OnAdRevenuePaidEvent};
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    AdEvents& events = Network().Events(AdFormat::Rewarded);
    events.OnAdLoadedEvent += {this, &AdsManager::RewardedOnAdLoadedEvent};
    events.OnAdLoadFailedEvent += {this, &AdsManager::RewardedOnAdLoadFailedEvent};
    events.OnAdDisplayedEvent += {this, &AdsManager::RewardedOnAdDisplayedEvent};
    events.OnAdDisplayFailedEvent += {this, &AdsManager::RewardedOnAdDisplayFailedEvent};
    events.OnAdClickedEvent += {this, &AdsManager::RewardedOnAdClickedEvent};
    events.OnAdHiddenEvent += {this, &AdsManager::RewardedOnAdHiddenEvent};
    events.OnAdRevenuePaidEvent += {this, &AdsManager::OnAdRevenuePaidEvent};
    events.OnAdReceivedRewardEvent += {this, &AdsManager::RewardedOnAdReceivedRewardEvent};
    engine::Invoke(this, &AdsManager::LoadRewardedAd, 0.3f);
}

void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    if (!Network().IsInitialized()) {
        ++interstitialRetryAttempt;
        engine::Invoke(this, &AdsManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
        engine::Log::Info("Load Full Ads - network not started, retrying");
        return;
    }
    engine::Log::Info("Load Full Ads - network started");
    if (Network().IsReady(AdFormat::Interstitial)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    Network().Load(AdFormat::Interstitial, InterstitialAdUnitId);
    tracking_timeLoadAds = GameClockSeconds();
}

void AdsManager::LoadRewardedAd() {
    if (Network().IsInitialized() && !Network().IsReady(AdFormat::Rewarded)) {
        Network().Load(AdFormat::Rewarded, RewardedAdUnitId);
    }
}

void AdsManager::ReinitAdSdk() {
    if (CheckInternet() && !Network().IsInitialized()) {
        Network().Initialize([] {});
    }
}

void AdsManager::TryInitAndRequestAd() {
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
}

// ---- interstitial events ------------------------------------------------------------------

void AdsManager::InterstitialOnAdLoadedEvent(const AdInfo&) {
    interstitialRetryAttempt = 0;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent", "");
    LogAdEvent("inter_ad",
               fmt::format("InterstitialAdLoadedEvent_TimeLoad_{}",
                           GameClockSeconds() - tracking_timeLoadAds),
               "");
}

void AdsManager::InterstitialOnAdLoadFailedEvent(const AdError&) {
    Reports().TrackEvent("af_inters_load_fail");
    ++interstitialRetryAttempt;
    engine::Invoke(this, &AdsManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
    LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent", "");
}

void AdsManager::InterstitialOnAdDisplayedEvent(const AdInfo&) {
    Reports().TrackEvent("af_inters_displayed");
}

void AdsManager::InterstitialOnAdDisplayFailedEvent(const AdError& error) {
    engine::Log::Info("Interstitial failed to display with error code: {}", error.message);
    FinishInterstitial();
    engine::Invoke(this, &AdsManager::LoadInterstitial, kReloadDelay);
    LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent", "");
}

void AdsManager::InterstitialOnAdClickedEvent(const AdInfo&) {
    LogAdEvent("inter_ad", "InterstitialAdClickEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + forceAdsPosition(), "");
}

void AdsManager::InterstitialOnAdHiddenEvent(const AdInfo&) {
    FinishInterstitial();
    AppOpenAdManager::ResumeFromAds() = false;
    engine::Invoke(this, &AdsManager::LoadInterstitial, kReloadDelay);
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + forceAdsPosition(), "");
}

void AdsManager::FinishInterstitial() {
    if (Action done = std::exchange(actionFullAds(), nullptr)) {
        done();
        SetAdsInterval();
    }
    if (Action reward = std::exchange(actionRewarded(), nullptr)) {
        reward();
    }
}

// ---- rewarded events ----------------------------------------------------------------------

void AdsManager::RewardedOnAdLoadedEvent(const AdInfo&) {
    rewardedRetryAttempt = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent", "");
}

void AdsManager::RewardedOnAdLoadFailedEvent(const AdError&) {
    Reports().TrackEvent("af_rewarded_load_fail");
    ++rewardedRetryAttempt;
    engine::Invoke(this, &AdsManager::LoadRewardedAd, RetryDelay(rewardedRetryAttempt));
    LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent", "");
}

void AdsManager::RewardedOnAdDisplayedEvent(const AdInfo&) {
    Reports().TrackEvent("af_rewarded_displayed");
    engine::Invoke(this, &AdsManager::LoadRewardedAd, kReloadDelay);
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent", "");
}

void AdsManager::RewardedOnAdDisplayFailedEvent(const AdError&) {
    engine::Invoke(this, &AdsManager::LoadRewardedAd, kReloadDelay);
    LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent", "");
}

void AdsManager::RewardedOnAdClickedEvent(const AdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
}

void AdsManager::RewardedOnAdHiddenEvent(const AdInfo&) {
    engine::Invoke(this, &AdsManager::LoadRewardedAd, kReloadDelay);
    AppOpenAdManager::ResumeFromAds() = false;
    LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent", "");
}

void AdsManager::RewardedOnAdReceivedRewardEvent(const AdInfo&) {
    Reports().TrackEvent("af_rewarded_completed");
    if (actionRewarded()) {
        engine::StartCoroutine(this, WaitRewarded());
    }
    SetAdsInterval();
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent", "");
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition(), "");
}

engine::Routine AdsManager::WaitRewarded() {
    co_await engine::DelayRealtime(kRewardDelay);
    if (Action reward = std::exchange(actionRewarded(), nullptr)) {
        reward();
    }
}

void AdsManager::OnAdRevenuePaidEvent(const AdInfo& ad) {
    Reports().ReportMediationRevenue(ad);
}

// ---- banner -------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    if (!AdRemote::On(&AdRemoteSettings::banner_ad_on_off) || isDebug) {
        return;
    }
    AdEvents& events = Network().Events(AdFormat::Banner);
    events.OnAdLoadedEvent += {this, &AdsManager::BannerOnAdLoadedEvent};
    events.OnAdLoadFailedEvent += {this, &AdsManager::BannerOnAdLoadFailedEvent};
    events.OnAdRevenuePaidEvent += {this, &AdsManager::OnAdRevenuePaidEvent};
    engine::Invoke(this, &AdsManager::DelayInitBanner, 0.5f);
}

void AdsManager::DelayInitBanner() {
    engine::Log::Error("============================INIT BANNER");
    // The network lays the banner out bottom-centre, full width, on black, not adaptive.
    Network().SetPosition(AdFormat::Banner, AdPosition::BottomCenter);
    Network().Load(AdFormat::Banner, BannerAdUnitId);
}

void AdsManager::BannerOnAdLoadedEvent(const AdInfo& ad) {
    bannerRetryAttempt = 0;
    engine::Log::Info("Banner Loaded:{}", ad.adUnitId);
    LogAdEvent("banner_ad", "banner_loaded", "");
}

void AdsManager::BannerOnAdLoadFailedEvent(const AdError& error) {
    ++bannerRetryAttempt;
    engine::Invoke(this, &AdsManager::DelayInitBanner, RetryDelay(bannerRetryAttempt));
    LogAdEvent("banner_ad", "banner_load_fail", error.message);
}

void AdsManager::ShowBanner() {
    if (!AdRemote::On(&AdRemoteSettings::banner_ad_on_off)) {
        return;
    }
    HideMRECs();
    isBannerShowing = true;
    SecondNetworkAdsManager* second = SecondNetworkAdsManager::instance();
    if (second) {
        second->DestroyBanner();
    }
    Network().SetVisible(AdFormat::Banner, true);
    if (second) {
        second->SetStartReloadCollap(true);
    }
    engine::Log::Error("============================SHOW BANNER MAX");
}

void AdsManager::ShowBannerOnly() {
    if (AdRemote::On(&AdRemoteSettings::banner_ad_on_off)) {
        isBannerShowing = true;
        engine::Log::Error("============================SHOW BANNER ONLY");
        Network().SetVisible(AdFormat::Banner, true);
    }
}

void AdsManager::HideBanner() {
    if (isBannerShowing) {
        isBannerShowing = false;
        Network().SetVisible(AdFormat::Banner, false);
    }
}

void AdsManager::ToggleBannerVisibility() {
    Network().SetVisible(AdFormat::Banner, !isBannerShowing);
    isBannerShowing = !isBannerShowing;
}

void AdsManager::RemoveListen() {
    AdEvents& events = Network().Events(AdFormat::Banner);
    events.OnAdLoadedEvent -= {this, &AdsManager::BannerOnAdLoadedEvent};
    events.OnAdLoadFailedEvent -= {this, &AdsManager::BannerOnAdLoadFailedEvent};
    events.OnAdRevenuePaidEvent -= {this, &AdsManager::OnAdRevenuePaidEvent};
}

void AdsManager::CheckBanner() {
    RemoveListen();
    InitializeBannerAds();
}

// ---- medium rectangle ---------------------------------------------------------------------

void AdsManager::InitializeMRecAds() {
    if (!AdRemote::On(&AdRemoteSettings::mrec_ad_on_off)) {
        return;
    }
    // Both the remote fetch and the network's start call this: the handlers must be there once,
    // or every event and every revenue report would count twice.
    RemoveListenMRECS();
    AdEvents& events = Network().Events(AdFormat::Mrec);
    events.OnAdLoadedEvent += {this, &AdsManager::OnMRecAdLoadedEvent};
    events.OnAdLoadFailedEvent += {this, &AdsManager::OnMRecAdLoadFailedEvent};
    events.OnAdClickedEvent += {this, &AdsManager::OnMRecAdClickedEvent};
    events.OnAdRevenuePaidEvent += {this, &AdsManager::OnAdRevenuePaidEvent};
    engine::CancelInvoke(this, &AdsManager::DelayInitMrecs);
    engine::Invoke(this, &AdsManager::DelayInitMrecs, 2.0f);
}

void AdsManager::DelayInitMrecs() {
    if (const std::string remoteId = AdRemote::Value(&AdRemoteSettings::mrec_ad_id, std::string());
        !remoteId.empty()) {
        MrecAdUnitId = remoteId;
    }
    Network().SetPosition(AdFormat::Mrec, AdPosition::BottomCenter);
    Network().Load(AdFormat::Mrec, MrecAdUnitId);
}

void AdsManager::OnMRecAdLoadedEvent(const AdInfo&) {
    mrecsRetryAttempt = 0;
}

void AdsManager::OnMRecAdLoadFailedEvent(const AdError&) {
    ++mrecsRetryAttempt;
    engine::Invoke(this, &AdsManager::DelayInitMrecs, RetryDelay(mrecsRetryAttempt));
}

void AdsManager::OnMRecAdClickedEvent(const AdInfo&) {}

void AdsManager::ShowMRECsHandle() {
    const bool on = AdRemote::On(&AdRemoteSettings::mrec_ad_on_off);
    engine::Log::Error("mrec{}", on ? "True" : "False");
    if (on && !isDebug && !IsNoAds()) {
        HideBanner();
        isMRecShowing = true;
        Network().SetVisible(AdFormat::Mrec, !mrecsHeldBack_);
    }
}

void AdsManager::ShowMRECsBottom() {
    HideBanner();
    Network().SetPosition(AdFormat::Mrec, AdPosition::BottomCenter);
    ShowMRECsHandle();
}

void AdsManager::ShowMRECsCenter() {
    HideBanner();
    Network().SetPosition(AdFormat::Mrec, AdPosition::Centered);
    ShowMRECsHandle();
}

void AdsManager::HideMRECs() {
    if (isMRecShowing) {
        isMRecShowing = false;
        Network().SetVisible(AdFormat::Mrec, false);
    }
}

void AdsManager::HoldBackMRECs(bool heldBack) {
    if (heldBack == mrecsHeldBack_) {
        return;
    }
    mrecsHeldBack_ = heldBack;
    if (isMRecShowing) {
        Network().SetVisible(AdFormat::Mrec, !heldBack);
    }
}

void AdsManager::RemoveListenMRECS() {
    AdEvents& events = Network().Events(AdFormat::Mrec);
    events.OnAdLoadedEvent -= {this, &AdsManager::OnMRecAdLoadedEvent};
    events.OnAdLoadFailedEvent -= {this, &AdsManager::OnMRecAdLoadFailedEvent};
    events.OnAdClickedEvent -= {this, &AdsManager::OnMRecAdClickedEvent};
    events.OnAdRevenuePaidEvent -= {this, &AdsManager::OnAdRevenuePaidEvent};
}

void AdsManager::CheckMRECS() {
    RemoveListenMRECS();
    InitializeMRecAds();
}

void AdsManager::SetOnHideMRECCanShowAOA() {
    AppOpenAdManager::ResumeFromAds() = false;
}

}  // namespace game
