#pragma once
// Draws the simulated networks' ads in the game window, over every screen: the full-screen
// interstitial, rewarded and app-open cards (with a close button; the rewarded one counts down
// to its reward), the bottom banner, the medium rectangle at the bottom or in the centre, and the
// collapsible banner, expanded until the player collapses it. It only mirrors what AdNetwork says
// is showing, and turns the player's taps into the network's close and click. The consent
// service's forms are drawn here too, with the player's two answers, and the toast messages
// (engine::Toast) of the whole game. Made once, by
// AdsManager, on an object kept for the whole run.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetwork.h"

namespace game {

class AdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;  // above every screen of the game

    // The overlay object, made on the first call.
    static AdOverlay* Create();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Card {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Text> title;
        engine::Ref<engine::ui::Text> body;
    };

    Card MakeFullScreen();
    Card MakeConsentForm();
    Card MakeStrip(const char* name, engine::Vector2 size, engine::Color color);
    void ShowView(Card& card, AdFormat format);

    Card fullScreen_;
    engine::Ref<engine::ui::Text> countdown_;
    Card banner_;
    Card mrec_;
    Card collapsible_;
    Card consentForm_;
    Card toast_;
};

}  // namespace game
