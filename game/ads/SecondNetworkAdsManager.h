#pragma once
// The second ad network's client and the rotation of the bottom ad slot: a collapsible banner
// stays for collap_life_time seconds, then the mediation banner (AdsManager) takes the slot for
// time_refresh_banner seconds, then a fresh collapsible banner is loaded, and so on. Screens
// clear the slot (DestroyBanner) while a popup or an MREC needs the bottom of the screen and
// restart the rotation (LoadBannerAds) afterwards. Keeps its object for the whole run; both
// timers are routines on it, at most one of each kind pending.

#include <string>

#include "engine/async/Scheduler.h"
#include "game/ads/AdNetwork.h"
#include "game/core/PersistentSingleton.h"

namespace game {

class SecondNetworkAdsManager : public PersistentSingleton<SecondNetworkAdsManager> {
public:
    bool isDebug = false;  // the network is not started and no collapsible banner shows
    std::string BannerAdUnitId;
    bool isCollapLoaded = false;
    bool isBannerShowing = false;
    int bannerRetryAttempt = 0;

    void InitializeNetwork();
    // (Re)starts the rotation with a fresh collapsible banner.
    void LoadBannerAds();
    void DestroyBanner();
    void StopAllCorountineAndHideBanner();
    // Shows whichever banner may take the slot.
    void ShowBanner();
    void SetStartReloadCollap(bool isShow);
    void SetStartReloadShowMAX(bool isShow);
    void CreateBannerView();
    void RegisterBannerEventHandlers();
    void RemoveListener();
    void HideBanner();
    void Set() { isCollapLoaded = false; }

    bool networkStarted() const { return networkStarted_; }
    int bannerRequests() const { return bannerRequests_; }
    bool hasBannerView() const { return hasView_; }
    bool reloadCollapPending() const { return static_cast<bool>(reloadCollapRoutine_); }
    bool handOverPending() const { return static_cast<bool>(handOverRoutine_); }

protected:
    void Awake() override;

private:
    void OnRemoteFetched();  // a fetched collapsible unit replaces the configured one
    engine::Routine HandOver();
    engine::Routine ReloadCollap();

    void OnBannerLoaded(const AdInfo& ad);
    void OnBannerLoadFailed(const AdError& error);
    void OnBannerOpened(const AdInfo& ad);
    void OnBannerPaid(const AdInfo& ad);

    bool networkStarted_ = false;
    bool hasView_ = false;
    int bannerRequests_ = 0;
    engine::RoutineHandle reloadCollapRoutine_;
    engine::RoutineHandle handOverRoutine_;
};

}  // namespace game
