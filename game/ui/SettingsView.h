#pragma once
// The settings popup: sound, music, vibration and colour-name switches, a close button and the
// privacy-options button. The switches act at once on the audio manager and the vibration switch
// and change the saved state in memory; hiding the popup saves it. Opening it shows the live state,
// not the saved one. The privacy button is there only for players to whom the consent service
// applies a privacy-options requirement.

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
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

    engine::TweenHandle _openPunch;
};

}  // namespace game
