#pragma once
// The painting screen: spawns the current level's flag into its container, names the country,
// and holds the hint, settings and home buttons. A hint is spent from the count, or, with none
// left, paid for with a rewarded video. The home button drops the level in progress.
//
// A level whose pictures are not drawn yet when the screen shows comes a few frames later, a
// spinner turning meanwhile (see LevelPictures).
//
// The flag belongs to the FlagManager; the view only places it. The scene's layout fills the
// fields; the buttons are listened to while the view's object is enabled.

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"
#include "game/core/WorldOwned.h"

namespace game {

class Flag;

class GameplayView : public UIView {
public:
    // True while the painting screen is shown.
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool IsShowing = false;
    };
    static bool& IsShowing() { return WorldOwned<Shared>().IsShowing; }

    void Show() override;
    void Hide() override;
    // Shows or hides the settings, hint and home buttons together.
    void SetEnableAllButtons(bool isEnable);
    // Moves the flag into the container, centred, keeping its depth.
    void AttachFlag(Flag* flag);
    // The count on the hint button, or the ad mark when no hint is left.
    void UpdateHintButton();

    engine::Ref<engine::ui::Button> _settingButton;
    engine::Ref<engine::ui::Button> _hintButton;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<engine::ui::Text> _hintCountTMP;
    engine::Ref<engine::ui::Text> _countryNameTMP;
    engine::Ref<engine::ui::Image> _adsIconImage;
    engine::Ref<engine::RectTransform> _flagContainer;
    engine::Ref<engine::GameObject> _loading;  // the spinner, while the level's pictures come

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
    // Spawns the level, places it, and names its country.
    void ShowFlag();
    engine::Routine WaitForFlag(int show);
    void SetLoading(bool loading);
    void OnHintButtonClick();
    void OnSettingButtonClick();
    void OnHomeButtonClick();

    int _shows = 0;  // counts each Show and Hide, so that a wait for a level left behind ends
    bool _isLoading = false;
};

}  // namespace game
