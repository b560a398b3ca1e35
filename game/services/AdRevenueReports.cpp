#include "game/services/AdRevenueReports.h"

#include <cctype>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/ReportingClients.h"

namespace game {

namespace {

constexpr const char* kCurrency = "USD";

// The fields both reports share, in the order both services expect them.
struct Impression {
    std::string platform;
    std::string source;
    std::string unit;
    std::string format;
    double value;
};

void LogImpression(const Impression& ad) {
    Analytics::LogEvent("ad_impression", {{"ad_platform", ad.platform},
                                          {"ad_source", ad.source},
                                          {"ad_unit_name", ad.unit},
                                          {"ad_format", ad.format},
                                          {"value", ad.value},
                                          {"currency", kCurrency}});
}

void LogRevenue(const Impression& ad, std::string platformText, std::string mediationCode,
                std::string placement) {
    Attribution::LogAdRevenue({.monetizationNetwork = ad.source,
                               .mediationNetwork = std::move(mediationCode),
                               .revenue = ad.value,
                               .currency = kCurrency,
                               .additionalParameters = {
                                   {"ad_platform", std::move(platformText)},
                                   {"ad_source", ad.source},
                                   {"ad_unit_name", ad.unit},
                                   {"ad_format", ad.format},
                                   {"placement", std::move(placement)},
                                   {"value", fmt::format("{}", ad.value)},
                                   {"currency", kCurrency},
                               }});
}

template <class Report>
void Safely(Report report) {
    try {
        report();
    } catch (const std::exception& error) {
        engine::Log::Error("ad revenue report failed: {}", error.what());
    }
}

}  // namespace

void ReportMediationRevenue(const MediationPaid& paid) {
    Safely([&] {
        const AnalyticsSettings& settings = ServiceJournal::Current().settings();
        const Impression ad{settings.mediationPlatform, paid.networkName, paid.adUnitId,
                            paid.adFormat, paid.revenue};
        LogImpression(ad);
        std::string lowerFirst = settings.mediationPlatform;
        if (!lowerFirst.empty()) {
            lowerFirst[0] =
                static_cast<char>(std::tolower(static_cast<unsigned char>(lowerFirst[0])));
        }
        LogRevenue(ad, std::move(lowerFirst), settings.mediationAttributionCode, paid.placement);
    });
}

void ReportBannerRevenue(const BannerPaid& paid) {
    engine::Log::Info("Banner view paid {} {}.", paid.valueMicros, paid.currencyCode);
    Safely([&] {
        const AnalyticsSettings& settings = ServiceJournal::Current().settings();
        const Impression ad{paid.adapterClassName, paid.adSourceName, paid.adUnitId, "BANNER",
                            static_cast<double>(paid.valueMicros) / 1'000'000.0};
        LogImpression(ad);
        LogRevenue(ad, paid.adapterClassName, settings.secondNetworkAttributionCode, "");
    });
}

}  // namespace game
