#pragma once
// The bottom navigation of the Gameplay scene: which tab is selected and which screen it shows,
// in static state that every load of the scene starts empty (the controller clears it when it
// is created and when it goes).
//
// The bar belongs to the screens of its tabs: it is active only while the selected tab's screen
// is showing (or while the selected tab names no screen), so the painting screen, the quiz and
// the country screens, which are opened from a tab's screen and hide it, have the whole screen
// to themselves. The layout gives the controller the bar's object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/UIView.h"
#include "game/ui/NavigationBar.h"

namespace game {

class NavigationBarController : public engine::Component {
public:
    // The bar's height in canvas units, above the bottom ad slot; screens that show the bar keep
    // their controls above kScreenBottom.
    static constexpr float kAdSlotHeight = 170;
    static constexpr float kBarHeight = 210;
    static constexpr float kScreenBottom = kAdSlotHeight + kBarHeight;

    static inline engine::Ref<UIView> currentView;
    static inline engine::Ref<NavigationBar> currentBar;

    // Makes `bar` the selected tab with `view` on screen: nothing when it already is; otherwise
    // the previous screen is hidden, `view` (if any) shown, and the previous tab unselected.
    static void SetView(NavigationBar* bar, UIView* view);

    // Whether the bar is on screen (as of the last LateUpdate).
    bool isBarShown() const { return bar && bar->activeSelf(); }

    engine::Ref<engine::GameObject> bar;  // the tabs' bar

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
