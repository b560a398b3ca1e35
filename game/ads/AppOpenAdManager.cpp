#include "game/ads/AppOpenAdManager.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "game/ads/AdRemote.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

AdNetwork& Network() {
    return AdNetwork::Current();
}

// The handlers' work that touches game state runs from the dispatcher on the next frame, as the
// network's callbacks may come from elsewhere; it is dropped if the manager is gone by then.
void OnMainThread(AppOpenAdManager* self, std::function<void(AppOpenAdManager&)> work) {
    engine::MainThreadDispatcher::Enqueue([ref = engine::Ref<AppOpenAdManager>(self), work] {
        if (ref) {
            work(*ref);
        }
    });
}

}  // namespace

void AppOpenAdManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    ID_TIER_1 = Network().settings().appOpen.unitId;
    AdEvents& events = Network().Events(AdFormat::AppOpen);
    events.OnAdLoadedEvent += {this, &AppOpenAdManager::OnAdLoaded};
    events.OnAdLoadFailedEvent += {this, &AppOpenAdManager::OnAdLoadFailed};
    events.OnAdHiddenEvent += {this, &AppOpenAdManager::HandleAdDidDismissFullScreenContent};
    events.OnAdDisplayFailedEvent +=
        {this, &AppOpenAdManager::HandleAdFailedToPresentFullScreenContent};
    events.OnAdDisplayedEvent += {this, &AppOpenAdManager::HandleAdDidPresentFullScreenContent};
    events.OnAdRevenuePaidEvent += {this, &AppOpenAdManager::HandlePaidEvent};
    AdRemote::Fetched() += {this, &AppOpenAdManager::OnRemoteFetched};
    SceneLoadAds& loader = SceneLoadAds::Current();
    loader.showAppOpenAd = [](std::function<void()> onDone) {
        if (AppOpenAdManager* manager = instance()) {
            manager->ShowAdIfAvailable(std::move(onDone));
        } else {
            onDone();
        }
    };
    loader.firstSceneShown = [] {
        if (AppOpenAdManager* manager = instance()) {
            manager->isStart = false;
        }
    };
}

void AppOpenAdManager::OnRemoteFetched() {
    if (const AdRemoteSettings* remote = AdRemote::Current()) {
        ID_TIER_1 = remote->open_ad_id;
    }
}

void AppOpenAdManager::OnDestroy() {
    if (instance() == this) {
        actionFullAds() = nullptr;
    }
    PersistentSingleton::OnDestroy();
}

void AppOpenAdManager::LoadAd() {
    if (hasAd_) {
        return;
    }
    engine::Log::Error("------------------------App open ad is loading...");
    ++loadRequests_;
    Network().Load(AdFormat::AppOpen, ID_TIER_1);
}

void AppOpenAdManager::OnAdLoaded(const AdInfo&) {
    engine::Log::Error("-======App open ad is loaded.");
    hasAd_ = true;
    tierIndex = 1;
    actionFullAds() = nullptr;
}

void AppOpenAdManager::OnAdLoadFailed(const AdError& error) {
    engine::Log::Error("======Failed to load the ad. (reason: {})", error.message);
    if (++tierIndex <= kMaxAttempts) {
        LoadAd();
    } else {
        tierIndex = 1;
    }
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    const AdsManager* ads = AdsManager::instance();
    const bool debug = ads && ads->isDebug;
    if (!debug && AdRemote::On(&AdRemoteSettings::open_ad_on_off) && hasAd_ && !isShowingAd &&
        doneAOAInterval) {
        actionFullAds() = std::move(actionDone);
        Network().Show(AdFormat::AppOpen);
        return;
    }
    actionDone();
}

void AppOpenAdManager::Complete() {
    if (auto done = std::exchange(actionFullAds(), nullptr)) {
        done();
    }
}

void AppOpenAdManager::SetAdsInterval() {
    doneAOAInterval = false;
    engine::StartCoroutine(this, IntervalWait());
}

engine::Routine AppOpenAdManager::IntervalWait() {
    co_await engine::DelayRealtime(
        static_cast<float>(AdRemote::Value(&AdRemoteSettings::open_ad_capping_time, 35)));
    doneAOAInterval = true;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent(const AdInfo&) {
    SetAdsInterval();
    OnMainThread(this, [](AppOpenAdManager& self) {
        self.hasAd_ = false;
        self.isShowingAd = false;
        Complete();
        self.LoadAd();
    });
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const AdError&) {
    SetAdsInterval();
    OnMainThread(this, [](AppOpenAdManager& self) {
        self.hasAd_ = false;
        Complete();
        self.LoadAd();
    });
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent(const AdInfo&) {
    OnMainThread(this, [](AppOpenAdManager& self) {
        engine::Log::Info("Displayed app open ad");
        self.isShowingAd = true;
        engine::Log::Info("Recorded ad impression");
    });
}

void AppOpenAdManager::HandlePaidEvent(const AdInfo& ad) {
    OnMainThread(this, [ad](AppOpenAdManager&) {
        Complete();
        engine::Log::Info("Received paid event. (currency: {}, value: {}", ad.currencyCode,
                          ad.valueMicros);
    });
}

}  // namespace game
