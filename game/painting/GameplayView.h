#pragma once
// A screen of the Gameplay scene whose behaviour comes with its own issue; until then it is an
// empty view, so the scene and its registry hold every screen from the start. The flag level
// already hides and shows its buttons while a flag is judged.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/UIView.h"

namespace game {

class GameplayView : public UIView {
public:
    // Shows or hides the settings, hint and home buttons together.
    void SetEnableAllButtons(bool isEnable) {
        for (const engine::Ref<engine::ui::Button>& button :
             {_settingButton, _hintButton, _homeButton}) {
            if (button) {
                button->gameObject()->SetActive(isEnable);
            }
        }
    }

    engine::Ref<engine::ui::Button> _settingButton;
    engine::Ref<engine::ui::Button> _hintButton;
    engine::Ref<engine::ui::Button> _homeButton;
};

}  // namespace game
