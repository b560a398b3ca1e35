#pragma once
// The two ad-revenue reports, in the fixed shapes the dashboards read: each sends one analytics
// "ad_impression" event and one attribution revenue report. A failure in either is written to
// the error log and drops the rest of that report.

#include <cstdint>
#include <string>

namespace game {

// A revenue-paid event of the mediation network (interstitial, rewarded, banner, MREC).
struct MediationPaid {
    std::string networkName;  // the ad source that filled the ad
    std::string adUnitId;
    std::string adFormat;  // the network's name of the format
    std::string placement;
    double revenue = 0;  // US dollars
};

// The paid event of the second network's collapsible banner.
struct BannerPaid {
    int64_t valueMicros = 0;
    std::string currencyCode;      // as reported; the reports always say USD
    std::string adapterClassName;  // the mediation adapter of the loaded response
    std::string adSourceName;      // the loaded adapter's ad source
    std::string adUnitId;          // the collapsible banner's unit
};

void ReportMediationRevenue(const MediationPaid& paid);
void ReportBannerRevenue(const BannerPaid& paid);

}  // namespace game
