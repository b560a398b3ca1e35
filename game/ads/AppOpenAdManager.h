#pragma once
// The app-open ad of the second network, shown while the game boots, between the loading
// screen and the first play scene. It loads as soon as the ad networks start, makes up to three
// attempts in a row when loads fail, and keeps its own interval (open_ad_capping_time) after an
// ad. Keeps its object for the whole run.
//
// ShowAdIfAvailable runs actionDone exactly once: at once when no ad is shown, else at the first
// of the paid event (which may come while the ad is still up), the close or the failure to show.

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "game/ads/AdNetwork.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/WorldOwned.h"

namespace game {

class AppOpenAdManager : public PersistentSingleton<AppOpenAdManager> {
public:
    static constexpr int kMaxAttempts = 3;

    std::string ID_TIER_1;  // the app-open ad unit; a remote fetch replaces it
    bool isShowingAd = false;
    bool doneAOAInterval = true;
    int tierIndex = 1;
    bool isStart = true;  // cleared by the boot once the first scene is shown

    // The World owns these (WorldOwned), so each World starts with them at their defaults.
    struct Shared {
        std::function<void()> actionFullAds;
        bool ResumeFromAds = false;
    };
    static std::function<void()>& actionFullAds() { return WorldOwned<Shared>().actionFullAds; }
    // Set while a mediation full-screen ad is up; nothing decides on it.
    static bool& ResumeFromAds() { return WorldOwned<Shared>().ResumeFromAds; }

    void LoadAd();
    void ShowAdIfAvailable(std::function<void()> actionDone);
    bool IsAdAvailable() const { return hasAd_; }
    void SetAdsInterval();
    int loadRequests() const { return loadRequests_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRemoteFetched();  // the fetched unit replaces the configured one, even when empty
    engine::Routine IntervalWait();
    // Runs and forgets the stored callback.
    static void Complete();

    void OnAdLoaded(const AdInfo& ad);
    void OnAdLoadFailed(const AdError& error);
    void HandleAdDidDismissFullScreenContent(const AdInfo& ad);
    void HandleAdFailedToPresentFullScreenContent(const AdError& error);
    void HandleAdDidPresentFullScreenContent(const AdInfo& ad);
    void HandlePaidEvent(const AdInfo& ad);

    bool hasAd_ = false;
    int loadRequests_ = 0;
};

}  // namespace game
