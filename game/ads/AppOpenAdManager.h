#pragma once
// The app-open ad shown while the game boots. Until the second network is wired in no ad is ever
// held, so ShowAdIfAvailable completes at once, as it does whenever no ad can be shown.

#include <functional>
#include <string>

#include "game/ads/PersistentSingleton.h"

namespace game {

class AppOpenAdManager : public PersistentSingleton<AppOpenAdManager> {
public:
    std::string ID_TIER_1;  // the app-open ad unit; the remote settings may replace it
    bool isStart = true;    // cleared by the boot once the first scene is shown

    void LoadAd();
    // Runs `actionDone` exactly once: at once when no ad is shown.
    void ShowAdIfAvailable(const std::function<void()>& actionDone);
    bool IsAdAvailable() const { return false; }
};

}  // namespace game
