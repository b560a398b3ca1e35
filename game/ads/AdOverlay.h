#pragma once
// Draws the simulated networks' ads in the game window, over every screen: the full-screen
// interstitial, rewarded and app-open cards (with a close button; the rewarded one counts down
// to its reward), the bottom banner, the medium rectangle at the bottom or in the centre, and the
// collapsible banner, expanded until the player collapses it. It only mirrors what AdNetwork says
// is showing, and turns the player's taps into the network's close and click. The collapsible
// banner behaves like the real format: expanded, it is about a medium rectangle tall (never half
// the screen) with a collapse control on its top edge that folds it to a banner; a tap on the
// ad, expanded or not, is a click. The consent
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
    // The collapsible banner's heights, in 1080 x 1920 units: folded, a banner; expanded, a
    // medium rectangle's height, and at most this share of the screen.
    static constexpr float kCollapsedHeight = 170;
    static constexpr float kExpandedHeight = 750;
    static constexpr float kExpandedMostOfScreen = 0.4f;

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
    engine::GameObject* MakeCollapseControl(engine::GameObject* banner);
    void ShowView(Card& card, AdFormat format);

    Card fullScreen_;
    engine::Ref<engine::ui::Text> countdown_;
    Card banner_;
    Card mrec_;
    Card collapsible_;
    engine::Ref<engine::GameObject> collapse_;
    Card consentForm_;
    Card toast_;
};

}  // namespace game
