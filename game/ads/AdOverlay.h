#pragma once
// Draws the simulated networks' ads in the game window, over every screen: the full-screen
// interstitial, rewarded and app-open cards (with a close button; the rewarded one counts down
// to its reward), the bottom banner, the medium rectangle at the bottom or in the centre, and the
// collapsible banner, expanded until the player collapses it. It only mirrors what AdNetwork says
// is showing; the layout turns the player's taps into the network's close and click. The
// collapsible banner behaves like the real format: expanded, it is about a medium rectangle tall
// (never half the screen) with a collapse control on its top edge that folds it to a banner; a
// tap on the ad, expanded or not, is a click. The consent
// service's forms are drawn here too, with the player's two answers, and the toast messages
// (engine::Toast) of the whole game.
//
// Made once, by AdsManager, on an object kept for the whole run, with the object tree of the
// layout the game sets in the World (game/scenes/); without a layout there is no overlay, and the
// ads go on all the same, unseen.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetwork.h"

namespace game {

class AdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;  // above every screen of the game
    // The collapsible banner's heights, in reference units: folded, a banner; expanded, a
    // medium rectangle's height, and at most this share of the screen.
    static constexpr float kCollapsedHeight = 170;
    static constexpr float kExpandedHeight = 750;
    static constexpr float kExpandedMostOfScreen = 0.4f;

    // Makes the overlay's object, its tree and the component, and fills the component's fields.
    using Layout = std::function<AdOverlay*()>;
    // The game's translation of a toast's text (the game's own messages are English).
    using Translate = std::function<std::string(std::string_view)>;
    // For the current World.
    static void SetLayout(Layout layout, Translate translate = {});
    // The overlay, made by the World's layout on the first call; null without one.
    static AdOverlay* Create();

    struct Card {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Text> title;
        engine::Ref<engine::ui::Text> body;
    };

    // Filled by the layout.
    Card fullScreen;
    engine::Ref<engine::ui::Text> countdown;
    Card banner;
    Card mrec;
    Card collapsible;
    engine::Ref<engine::GameObject> collapse;  // the collapsible banner's collapse control
    Card consentForm;
    Card toast;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Mirrors the network's ads, before the interface is laid out; a hook rather than
    // LateUpdate, because it must also run while a full-screen ad has the game suspended.
    void Refresh();
    void ShowView(Card& card, AdFormat format);

    engine::HookId refresh_ = 0;
};

}  // namespace game
