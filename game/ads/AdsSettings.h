#pragma once
// The deployment settings of advertising, read from the game's configuration: the accounts, the
// ad units and how the simulated network acts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "game/ads/AdNetwork.h"

namespace game {

// One ad unit of the simulation.
struct AdUnitSettings {
    std::string unitId;
    float fillRate = 1.0f;     // the share of loads that fill, 0..1
    float loadSeconds = 1.0f;  // real time from the request to its answer
    double revenue = 0.002;    // mean US dollars per impression
    VEXIL_RECORD(AdUnitSettings, unitId, fillRate, loadSeconds, revenue)
};

// The deployment settings of advertising: the accounts, the units and how the simulation acts.
struct AdsSettings {
    bool isDebug = false;             // AdsManager: no ad at all
    bool secondNetworkDebug = false;  // SecondNetworkAdsManager: no second network
    std::string mediationSdkKey;      // the mediation account
    std::string secondNetworkAppId;   // the second network's account
    float initSeconds = 0.5f;         // real time until a network reports it started
    float watchSeconds = 5.0f;        // a rewarded video must play this long to reward
    uint32_t seed = 0;                // 0: follow the program's random seed
    std::vector<std::string> sources = {"SimulatedExchange"};  // ad sources that fill
    AdUnitSettings interstitial, rewarded, banner, mrec, collapsible, appOpen, native;
    VEXIL_RECORD(AdsSettings, isDebug, secondNetworkDebug, mediationSdkKey, secondNetworkAppId,
                 initSeconds, watchSeconds, seed, sources, interstitial, rewarded, banner, mrec,
                 collapsible, appOpen, native)

    const AdUnitSettings& Unit(AdFormat format) const;
    AdUnitSettings& Unit(AdFormat format);
};

}  // namespace game
