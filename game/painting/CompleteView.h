#pragma once
// The completion screen after a won flag: the whole flag, the country's name and capital, and
// Next, a hints reward, more about the country, settings and home. Leaving it by Next, the
// reward or Home records the level and returns to the home screen; until then the level is not
// completed. A won level is never lost, though: when the game ends while the screen (or the
// country information opened from it) shows, the level is recorded as Next would, without an ad.
//
// The scene's layout fills the fields, including the picture of a country's whole flag; the
// buttons are listened to while the view's object is enabled.

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"

namespace game {

class CompleteView : public UIView {
public:
    // Fills in the country painted, shows the screen and plays its entrance.
    void Show() override;
    // Shows the screen as it was left (the country information screen returns here).
    void Back();
    // Loads a banner unless the daily gift, which needs the bottom of the screen, is ready.
    void CheckBannerAndReload();

    engine::Ref<engine::ui::Button> _settingsButton;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<engine::ui::Button> _viewMoreButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Button> _getHintsButton;
    engine::Ref<engine::RectTransform> _contentPanel;
    engine::Ref<engine::ui::Image> _flagImage;
    engine::Ref<engine::ui::Text> _countryNameTMP;
    engine::Ref<engine::ui::Text> _capitalNameTMP;
    engine::Ref<engine::RectTransform> _buttonsPanel;
    // The whole flag of a country by ID; drawn when the screen first needs it.
    std::function<engine::Sprite(int countryId)> fullFlagPicture;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
    // The game is ending: records the level shown, if it is not yet.
    void OnApplicationQuit();
    void PlayShowAnimation();
    // Records the level and returns home, once the screen's ad flow has ended.
    void ReturnHome();
    void OnNextButtonClick();
    void OnGetHintButtonClick();
    void OnViewMoreButtonClick();
    void OnSettingButtonClick();
    void OnHomeButtonClick();

    bool _levelToRecord = false;  // shown, and not yet left by Next, the reward or Home
    int _quitListener = 0;
};

}  // namespace game
