#pragma once
// The menu of the two mini-games, a tab of the bottom navigation: the quiz button opens the flag
// quiz in this scene, the merge button loads the Merge scene. Each showing grows both buttons in
// and then lets them breathe until the menu is hidden.
//
// The scene's layout fills the two buttons; Init listens to them.

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/UIView.h"

namespace game {

class MinigameView : public UIView {
public:
    static constexpr float kEntryScale = 0.25f;
    static constexpr float kBreathScale = 0.92f;

    void Init() override;
    // Shown, then the entry animation of both buttons.
    void Show() override;
    // Stops the animations, then hidden.
    void Hide() override;
    // The merge entry: loads the merge game unless the painting screen is up.
    void OnMinigameMergeClick();

    engine::Ref<engine::ui::Button> btnFlagPuzzle;
    engine::Ref<engine::ui::Button> btnFlagMerge;

private:
    void OnFlagPuzzleClick();
    void OnFlagMergeClick();
    // Grows `button` in and, `breathDelay` seconds after, breathes it; the tween in `handle`.
    void PlayEntry(const engine::Ref<engine::ui::Button>& button, engine::TweenHandle& handle,
                   float breathDelay);

    engine::TweenHandle t1;  // the quiz button's current tween
    engine::TweenHandle t2;  // the merge button's
};

}  // namespace game
