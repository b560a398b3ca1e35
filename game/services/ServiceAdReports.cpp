#include "game/services/ServiceAdReports.h"

#include "game/services/AdRevenueReports.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ReportingClients.h"

namespace game {

void ServiceAdReports::LogAdsEvent(std::string_view eventName, std::string_view placement,
                                   std::string_view error) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) {
        analytics->LogAdsEvent(eventName, placement, error);
    }
}

void ServiceAdReports::TrackEvent(std::string_view name) {
    Attribution::SendEvent(name);
}

void ServiceAdReports::ReportMediationRevenue(const AdInfo& ad) {
    game::ReportMediationRevenue({.networkName = ad.networkName,
                                  .adUnitId = ad.adUnitId,
                                  .adFormat = ad.adFormat,
                                  .placement = ad.placement,
                                  .revenue = ad.revenue});
}

void ServiceAdReports::ReportBannerRevenue(const AdInfo& ad, std::string_view bannerUnitId) {
    game::ReportBannerRevenue({.valueMicros = ad.valueMicros,
                               .currencyCode = ad.currencyCode,
                               .adapterClassName = ad.adapterClassName,
                               .adSourceName = ad.networkName,
                               .adUnitId = std::string(bannerUnitId)});
}

}  // namespace game
