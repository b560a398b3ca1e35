#pragma once
// One tab of the Gameplay scene's bottom navigation. A tab names the screen it shows (or none)
// and draws itself selected (its background opaque, its icon raised, its caption shown) or not.
// Selecting a tab goes through NavigationBarController, which hides the previous tab's screen.
//
// When the scene starts, each tab runs its start step once: the default tab (StartCheck) selects
// itself, except on a return from the merge game, when the merge tab (mergeCheck) is selected
// instead and clears Session::backToHome. The scene's layout creates the tabs (the default one
// first) and binds each tab's button to OnClick.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/core/UIView.h"

namespace game {

class NavigationBar : public engine::Component {
public:
    static constexpr float kSelectedIconY = 16;
    static constexpr float kUnselectedIconY = -42;

    // The tab button's click: a click sound, a short vibration, then the tab is selected.
    void OnClick();
    // The not-selected look.
    void Disable();
    // The selected tab, with its screen shown; its look.
    void Select();
    bool isSelected() const;

    engine::Ref<UIView> View;                     // the screen of this tab, or none
    engine::Ref<engine::RectTransform> iconRect;  // raised while selected
    engine::Ref<engine::GameObject> text;         // the caption, shown while selected
    engine::Ref<engine::ui::Image> image;         // the background, from this tab's own object
    bool StartCheck = false;                      // the default tab
    bool mergeCheck = false;                      // the tab of a return from the merge game
    // Run on a return from the merge game, before anything else: the layout wires the home
    // screen's hint counter to it, which the merge game may have changed.
    std::function<void()> refreshHomeHint;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetLook(bool selected);
};

}  // namespace game
