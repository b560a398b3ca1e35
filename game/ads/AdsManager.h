#pragma once
// The ad facade and the mediation network's client: interstitials and rewarded videos with
// their completion and reward callbacks, the placement policy (the global switch, the
// once-per-install unlock, the interval after an ad), the bottom banner and the medium
// rectangle. Every screen that shows an ad goes through instance(); the consent manager starts
// the network (LoadAdsMAX). Keeps its object for the whole run.
//
// Callback contract: ShowAdUnit runs actionDone exactly once, inside the call when no ad is
// shown, else when the ad closes or fails to display. ShowRewardVideo runs actionDone only on a
// reward, 0.2 s of real time after the network reports it; a reward callback left pending by a
// video closed early runs when a later interstitial closes or fails to display.

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "game/ads/AdNetwork.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/WorldOwned.h"

namespace game {

class AdsManager : public PersistentSingleton<AdsManager> {
public:
    using Action = std::function<void()>;

    static constexpr float kRewardDelay = 0.2f;  // real time
    static constexpr float kReloadDelay = 0.5f;  // game time
    // 2, 4, 8, 16, 32, 64, then 64 s for every further consecutive failure.
    static float RetryDelay(int attempt);

    bool isDebug = false;  // no ad is shown at all
    bool doneAdsInterval = true;
    bool isAdsShowing = false;
    bool isBannerShowing = false;
    bool isMRecShowing = false;

    // The World owns these (WorldOwned), so each World starts with them at their defaults.
    struct Shared {
        Action actionFullAds;
        Action actionRewarded;
        std::string forceAdsPosition;
        std::string rewardAdsPosition;
    };
    static Action& actionFullAds() { return WorldOwned<Shared>().actionFullAds; }
    static Action& actionRewarded() { return WorldOwned<Shared>().actionRewarded; }
    static std::string& forceAdsPosition() { return WorldOwned<Shared>().forceAdsPosition; }
    static std::string& rewardAdsPosition() { return WorldOwned<Shared>().rewardAdsPosition; }

    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string MrecAdUnitId;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int mrecsRetryAttempt = 0;
    int tracking_timeLoadAds = 0;

    // Full-screen requests.
    void ShowAdUnit(Action actionDone, std::string position, Action hasAd = {},
                    bool ignore_ads_interval = false);
    void ShowRewardVideo(Action actionDone, std::string position = {});

    // Unlock and interval.
    static void SetDone();
    static bool IsDone();
    static void SetFirstUse();
    static bool IsDoneFirstUse();
    static bool IsNoAds();
    bool CanShowInterAds() const { return doneAdsInterval; }
    void SetAdsInterval();
    void CheckResetAdsInterval();
    static bool CheckInternet();
    static void ShowMessage(std::string msg);
    static void LogAdEvent(std::string_view evName, std::string_view placement,
                           std::string_view error);

    // Start and reload.
    void LoadAdsMAX();
    void ReinitAdSdk();
    void TryInitAndRequestAd();
    void LoadInterstitial();
    void LoadFullAds() { LoadInterstitial(); }
    void LoadRewardedAd();
    bool networkStarted() const { return networkStarted_; }

    // Banner and medium rectangle.
    void InitializeBannerAds();
    void DelayInitBanner();
    void ShowBanner();
    void ShowBannerOnly();
    void HideBanner();
    void ToggleBannerVisibility();
    void RemoveListen();
    void CheckBanner();
    void InitializeMRecAds();
    void DelayInitMrecs();
    void ShowMRECsBottom();
    void ShowMRECsCenter();
    void ShowMRECsHandle();
    void HideMRECs();
    // While held back (a view the player opened over the popup that asked for the medium
    // rectangle, or the no-internet screen, is up) a shown MREC is not drawn; it comes back when
    // the hold ends, unless HideMRECs came meanwhile. See AdViewCover (game/ui).
    void HoldBackMRECs(bool heldBack);
    bool mrecsHeldBack() const { return mrecsHeldBack_; }
    void RemoveListenMRECS();
    void CheckMRECS();
    void SetOnHideMRECCanShowAOA();

protected:
    void Awake() override;

private:
    // A fetched medium-rectangle unit replaces the configured one and is loaded.
    void OnRemoteFetched();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    engine::Routine IntervalWait();
    engine::Routine WaitRewarded();
    // Runs the stored interstitial callback (and a pending reward) once the ad is gone.
    void FinishInterstitial();

    void InterstitialOnAdLoadedEvent(const AdInfo& ad);
    void InterstitialOnAdLoadFailedEvent(const AdError& error);
    void InterstitialOnAdDisplayedEvent(const AdInfo& ad);
    void InterstitialOnAdDisplayFailedEvent(const AdError& error);
    void InterstitialOnAdClickedEvent(const AdInfo& ad);
    void InterstitialOnAdHiddenEvent(const AdInfo& ad);
    void RewardedOnAdLoadedEvent(const AdInfo& ad);
    void RewardedOnAdLoadFailedEvent(const AdError& error);
    void RewardedOnAdDisplayedEvent(const AdInfo& ad);
    void RewardedOnAdDisplayFailedEvent(const AdError& error);
    void RewardedOnAdClickedEvent(const AdInfo& ad);
    void RewardedOnAdHiddenEvent(const AdInfo& ad);
    void RewardedOnAdReceivedRewardEvent(const AdInfo& ad);
    void BannerOnAdLoadedEvent(const AdInfo& ad);
    void BannerOnAdLoadFailedEvent(const AdError& error);
    void OnMRecAdLoadedEvent(const AdInfo& ad);
    void OnMRecAdLoadFailedEvent(const AdError& error);
    void OnMRecAdClickedEvent(const AdInfo& ad);
    void OnAdRevenuePaidEvent(const AdInfo& ad);

    bool networkStarted_ = false;
    bool mrecsHeldBack_ = false;
};

}  // namespace game
