#pragma once
// The ad facade of the mediation network. Until the mediation network is wired in, this holds
// what the boot and the settings use: the start of the network and the medium-rectangle switch,
// with no ad ever shown.

#include "game/ads/PersistentSingleton.h"

namespace game {

class AdsManager : public PersistentSingleton<AdsManager> {
public:
    bool isDebug = false;  // no ad is shown at all

    // Starts the mediation network (consent allows ads).
    void LoadAdsMAX();
    // Hides a medium-rectangle ad that shows.
    void HideMRECs();

    bool networkStarted() const { return networkStarted_; }

private:
    bool networkStarted_ = false;
};

}  // namespace game
