#pragma once
// The bottom navigation of the Gameplay scene: which tab is selected and which screen it shows,
// in state the World keeps, which every load of the scene starts empty (the controller clears it
// when it is created and when it goes).
//
// The controller sits on the bar's own object and switches its canvas. The bar belongs to the
// screens of its tabs: it is drawn only while the selected tab's screen is showing (or while the
// selected tab names no screen), so the painting screen, the quiz and the country screens, which
// are opened from a tab's screen and hide it, have the whole screen to themselves. A screen that
// shows itself a frame after it is asked (the home screen) keeps the bar as it was meanwhile.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "game/core/UIView.h"
#include "game/core/WorldOwned.h"
#include "game/ui/NavigationBar.h"

namespace game {

class NavigationBarController : public engine::Component {
public:
    // The bar's height in canvas units, above the bottom ad slot; screens that show the bar keep
    // their controls above kScreenBottom.
    static constexpr float kAdSlotHeight = 170;
    static constexpr float kBarHeight = 210;
    static constexpr float kScreenBottom = kAdSlotHeight + kBarHeight;

    // The World owns these (WorldOwned), so each World starts with them at their defaults.
    struct Shared {
        engine::Ref<UIView> currentView;
        engine::Ref<NavigationBar> currentBar;
        int selectedFrame_ = -1;
    };
    static engine::Ref<UIView>& currentView() { return WorldOwned<Shared>().currentView; }
    static engine::Ref<NavigationBar>& currentBar() { return WorldOwned<Shared>().currentBar; }

    // Makes `bar` the selected tab with `view` on screen: nothing when it already is; otherwise
    // the previous screen is hidden, `view` (if any) shown, and the previous tab unselected.
    static void SetView(NavigationBar* bar, UIView* view);

    // Whether the bar is drawn (as of the last LateUpdate).
    bool isBarShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static int& selectedFrame_() { return WorldOwned<Shared>().selectedFrame_; }
    engine::Ref<engine::ui::Canvas> canvas_;
};

}  // namespace game
