#pragma once
// Gathers the player's consent for personalised ads through the consent service, and starts
// every ad network once ads may be requested. The remote settings start it after a successful
// fetch; the boot waits (for a bounded time) for isFetchDone before the first play scene.
// A component of the start scene.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class GDPRManager : public engine::Component {
public:
    using Completion = std::function<void(std::optional<std::string> error)>;

    bool isFetchDone = false;  // the ad networks have been started

    bool CanRequestAds() const;

    void StartFetchData();
    // Starts the mediation network, the second network and the app-open loader.
    void InitializeAds();
    void InitializeAdsConsent();
    void GatherConsent(Completion onComplete);
    void ShowPrivacyOptionsForm(Completion onComplete);
    void ResetConsentInformation();
    // Hooks for a consent screen of the game; this one has none.
    void UpdatePrivacyButton() {}
    void UpdateErrorPopup(const std::optional<std::string>&) {}

private:
    // `onComplete`, then UpdateErrorPopup.
    Completion WithErrorPopup(Completion onComplete);
};

}  // namespace game
