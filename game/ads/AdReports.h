#pragma once
// Where the ad code sends what it reports: ad events to analytics, attribution events, and the
// two revenue reports (the mediation network's and the second network's banner). The analytics
// and attribution clients install their implementation as a service of the World; until one is
// installed the reports are written to the log, so a run without those clients still shows them.

#include <string>
#include <string_view>

#include "game/ads/AdNetwork.h"

namespace game {

class AdReports {
public:
    virtual ~AdReports() = default;

    // The current World's (a log-only one is installed on first use).
    static AdReports& Current();

    virtual void LogAdsEvent(std::string_view eventName, std::string_view placement,
                             std::string_view error) = 0;
    // An attribution event without values.
    virtual void TrackEvent(std::string_view name) = 0;
    // A revenue-paid event of an interstitial, rewarded video, banner or MREC.
    virtual void ReportMediationRevenue(const AdInfo& ad) = 0;
    // The paid event of the collapsible banner: its value in micro-units, its response info.
    virtual void ReportBannerRevenue(const AdInfo& ad, std::string_view bannerUnitId) = 0;
};

class LoggedAdReports : public AdReports {
public:
    void LogAdsEvent(std::string_view eventName, std::string_view placement,
                     std::string_view error) override;
    void TrackEvent(std::string_view name) override;
    void ReportMediationRevenue(const AdInfo& ad) override;
    void ReportBannerRevenue(const AdInfo& ad, std::string_view bannerUnitId) override;
};

}  // namespace game
