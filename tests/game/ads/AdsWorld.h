#pragma once
// A fixture for the ad tests: the game's test World with a simulated network that answers on
// the next frame and fills every request unless told otherwise, the remote switches all on, the
// interstitial unlocked, and a recording of everything the ad code reports.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdReports.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/services/RemoteConfigControl.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {

// Every report as one line: "inter_ad InterstitialAdLoadedEvent", "af af_inters_displayed",
// "revenue MREC", "banner revenue 0.0015".
class RecordedReports : public AdReports {
public:
    void LogAdsEvent(std::string_view name, std::string_view placement,
                     std::string_view error) override {
        lines.push_back(fmt::format("{} {}{}", name, placement, error.empty() ? "" : " !"));
    }
    void TrackEvent(std::string_view name) override { lines.push_back(fmt::format("af {}", name)); }
    void ReportMediationRevenue(const AdInfo& ad) override {
        lines.push_back(fmt::format("revenue {}", ad.adFormat));
    }
    void ReportBannerRevenue(const AdInfo& ad, std::string_view) override {
        lines.push_back(fmt::format("banner revenue {}", ad.valueMicros));
    }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

inline AdsSettings InstantAds() {
    AdsSettings settings;
    settings.initSeconds = 0;
    settings.seed = 7;
    for (int i = 0; i < kAdFormatCount; ++i) {
        settings.Unit(static_cast<AdFormat>(i)).loadSeconds = 0;
    }
    settings.mrec.unitId = "0123456789abcdef";
    return settings;
}

// Public, so that a table of cases can set a world up.
class AdsWorld : public GameWorld {
public:
    explicit AdsWorld(bool withRenderer = false, const AdsSettings& settings = InstantAds())
        : GameWorld(withRenderer) {
        network = world.EmplaceService<AdNetwork>(settings);
        reports = static_cast<RecordedReports*>(
            world.SetService<AdReports>(std::make_unique<RecordedReports>()));
        // Held still: the tests set the remote values themselves, no fetch overwrites them.
        remote = Keep<RemoteConfigControl>("RemoteConfigControl");
        remote->SetEnabled(false);
        remote->banner_ad_on_off = remote->collap_ad_on_off = remote->open_ad_on_off = true;
        ads = Keep<AdsManager>("AdsManager");
        engine::Prefs::SetInt("done_ads", 1);
    }

    template <class T>
    static T* Keep(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Starts the mediation network and lets its first loads answer.
    void StartAds() {
        ads->LoadAdsMAX();
        Step(3);
    }

    AdNetwork* network = nullptr;
    RecordedReports* reports = nullptr;
    RemoteConfigControl* remote = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace game::test
