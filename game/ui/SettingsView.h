#pragma once
// The settings popup: sound, music, vibration and colour-name switches, a close button and the
// privacy-options button. The switches act at once on the audio manager and the vibration switch
// and change the saved state in memory; hiding the popup saves it. Opening it shows the live state,
// not the saved one. The privacy button is there only for players to whom the consent service
// applies a privacy-options requirement.
//
// The language row shows the language the game speaks; its button opens the picker, a list of
// every language in its own name. Picking one switches the whole game at once, saves the choice
// and closes the picker.

#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"
#include "game/ui/SwitchButton.h"

namespace game {

class SettingsView : public UIView {
public:
    void Show() override;
    void Hide() override;
    void ShowPrivacyOptionsForm();

    engine::Ref<engine::RectTransform> _contentPanel;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<SwitchButton> _soundSwitch;
    engine::Ref<SwitchButton> _musicSwitch;
    engine::Ref<SwitchButton> _vibrateSwitch;
    engine::Ref<SwitchButton> _colourNamesSwitch;  // saved at once, under its own key
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _languageButton;
    engine::Ref<engine::ui::Text> _languageName;
    // The picker, hidden until the language button opens it; one button per language, in the
    // order of Languages().
    engine::Ref<engine::GameObject> _languagePicker;
    engine::Ref<engine::ui::Button> _languagePickerClose;
    std::vector<engine::Ref<engine::ui::Button>> _languageButtons;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Adds (or removes) the handlers of the close button and the switches.
    void Listen(bool listen);
    void OnCloseButtonClick();
    void OnSoundSwitchClick();
    void OnMusicSwitchClick();
    void OnVibrateSwitchClick();
    void OnColourNamesSwitchClick();
    void OnLanguageButtonClick();
    void OnLanguagePicked(std::size_t index);
    void CloseLanguagePicker();
    // The row's name and the picker's marks follow the language spoken.
    void ShowLanguage();

    engine::TweenHandle _openPunch;
};

}  // namespace game
