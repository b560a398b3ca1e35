#pragma once
// The ad code's reports sent to the real reporting clients: ad events through AnalyticsManager
// (none while it does not exist), attribution events, and the two revenue reports. Installed as
// the World's AdReports when the game's services are set up.

#include "game/ads/AdReports.h"

namespace game {

class ServiceAdReports : public AdReports {
public:
    void LogAdsEvent(std::string_view eventName, std::string_view placement,
                     std::string_view error) override;
    void TrackEvent(std::string_view name) override;
    void ReportMediationRevenue(const AdInfo& ad) override;
    void ReportBannerRevenue(const AdInfo& ad, std::string_view bannerUnitId) override;
};

}  // namespace game
