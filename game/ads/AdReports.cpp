/*
 * Finds the World's report sink, and supplies a fallback that writes each report as one log line.
 */
#include "game/ads/AdReports.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

AdReports& AdReports::Current() {
    engine::World* world = engine::World::Current();
    // An installed implementation wins. Otherwise the log-only one becomes the World's service, so
    // later calls find it here.
    if (AdReports* reports = world->GetService<AdReports>()) {
        return *reports;
    }
    return *world->SetService<AdReports>(std::make_unique<LoggedAdReports>());
}

void LoggedAdReports::LogAdsEvent(std::string_view eventName, std::string_view placement,
                                  std::string_view error) {
    engine::Log::Info("ad event {} placement={} error={}", eventName, placement, error);
}

void LoggedAdReports::TrackEvent(std::string_view name) {
    engine::Log::Info("attribution event {}", name);
}

void LoggedAdReports::ReportMediationRevenue(const AdInfo& ad) {
    engine::Log::Info("ad revenue {} {} {} {:.6f} USD", ad.networkName, ad.adUnitId, ad.adFormat,
                      ad.revenue);
}

void LoggedAdReports::ReportBannerRevenue(const AdInfo& ad, std::string_view bannerUnitId) {
    // The value arrives in millionths: 12500 micros become 0.0125 and print as 0.012500.
    // ReportMediationRevenue reads the revenue field instead.
    engine::Log::Info("ad revenue {} {} BANNER {:.6f} USD", ad.networkName, bannerUnitId,
                      static_cast<double>(ad.valueMicros) / 1e6);
}

}  // namespace game
