#include "game/ui/SettingsView.h"

#include "engine/audio/AudioManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ConsentService.h"
#include "game/core/ColourNamesSetting.h"
#include "game/core/DataManager.h"
#include "game/core/Localization.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"

namespace game {

using engine::AudioManager;

void SettingsView::Start() {
    if (!_privacyButton) {
        return;
    }
    _privacyButton->onClick.AddListener({this, &SettingsView::ShowPrivacyOptionsForm});
    if (_languageButton)
        _languageButton->onClick.AddListener({this, &SettingsView::OnLanguageButtonClick});
    if (_languagePickerClose)
        _languagePickerClose->onClick.AddListener({this, &SettingsView::CloseLanguagePicker});
    for (std::size_t i = 0; i < _languageButtons.size(); ++i) {
        if (_languageButtons[i])
            _languageButtons[i]->onClick.AddListener(engine::Delegate<>(
                this, "language-" + std::to_string(i), [this, i] { OnLanguagePicked(i); }));
    }
    _privacyButton->gameObject()->SetActive(ConsentService::Current().PrivacyOptionsRequired());
}

void SettingsView::OnEnable() {
    Listen(true);
    Localization::Current().Changed += {this, &SettingsView::ShowLanguage};
}

void SettingsView::OnDisable() {
    Listen(false);
    Localization::Current().Changed -= {this, &SettingsView::ShowLanguage};
}

void SettingsView::Listen(bool listen) {
    const auto wire = [listen](engine::UiEvent<>& event, const engine::Delegate<>& handler) {
        if (listen) {
            event.AddListener(handler);
        } else {
            event.RemoveListener(handler);
        }
    };
    if (_closeButton) {
        wire(_closeButton->onClick, {this, &SettingsView::OnCloseButtonClick});
    }
    if (_soundSwitch) {
        wire(_soundSwitch->onClick, {this, &SettingsView::OnSoundSwitchClick});
    }
    if (_musicSwitch) {
        wire(_musicSwitch->onClick, {this, &SettingsView::OnMusicSwitchClick});
    }
    if (_vibrateSwitch) {
        wire(_vibrateSwitch->onClick, {this, &SettingsView::OnVibrateSwitchClick});
    }
    if (_colourNamesSwitch) {
        wire(_colourNamesSwitch->onClick, {this, &SettingsView::OnColourNamesSwitchClick});
    }
}

void SettingsView::Show() {
    UIView::Show();
    if (_contentPanel) {
        _openPunch.Kill();
        _contentPanel->SetLocalScale(1.0f);
        _openPunch =
            engine::tween::PunchScale(_contentPanel.Get(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
    }
    const AudioManager* audio = AudioManager::Current();
    if (audio && _soundSwitch && _musicSwitch) {
        _soundSwitch->SetIsOn(!audio->muteSfx());
        _musicSwitch->SetIsOn(!audio->muteMusic());
    }
    if (_vibrateSwitch) {
        _vibrateSwitch->SetIsOn(VibrationManager::isVibrateOn());
    }
    if (_colourNamesSwitch) {
        _colourNamesSwitch->SetIsOn(ColourNamesSetting::IsOn());
    }
    if (_languagePicker)
        _languagePicker->SetActive(false);
    ShowLanguage();
}

void SettingsView::ShowLanguage() {
    const Language& spoken = Localization::Current().language();
    if (_languageName)
        _languageName->SetText(std::string(spoken.name));
    const auto languages = Languages();
    for (std::size_t i = 0; i < _languageButtons.size() && i < languages.size(); ++i) {
        if (auto* image = _languageButtons[i]
                              ? _languageButtons[i]->GetComponent<engine::ui::Image>()
                              : nullptr)
            image->SetColor(&languages[i] == &spoken ? engine::Color::white
                                                     : engine::Color{0.62f, 0.74f, 0.9f, 1});
    }
}

void SettingsView::OnLanguageButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    if (_languagePicker)
        _languagePicker->SetActive(true);
    ShowLanguage();
}

void SettingsView::OnLanguagePicked(std::size_t index) {
    const auto languages = Languages();
    if (index >= languages.size())
        return;
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    Localization::Current().Pick(languages[index]);
    CloseLanguagePicker();
}

void SettingsView::CloseLanguagePicker() {
    if (_languagePicker)
        _languagePicker->SetActive(false);
}

void SettingsView::Hide() {
    DataManager::Instance()->Save();
    UIView::Hide();
}

void SettingsView::ShowPrivacyOptionsForm() {
    ConsentService::Current().ShowPrivacyOptionsForm(
        [self = engine::Ref<SettingsView>(this)](const std::optional<std::string>&) {
            if (self && self->_privacyButton) {
                self->_privacyButton->SetInteractable(
                    ConsentService::Current().PrivacyOptionsRequired());
            }
        });
}

void SettingsView::OnSoundSwitchClick() {
    if (AudioManager* audio = AudioManager::Current()) {
        audio->SetMuteSfx(!audio->muteSfx());
        const bool on = !audio->muteSfx();
        _soundSwitch->SetIsOn(on);
        DataManager::Instance()->gameData().IsSoundOn = on;
    }
}

void SettingsView::OnMusicSwitchClick() {
    if (AudioManager* audio = AudioManager::Current()) {
        audio->SetMuteMusic(!audio->muteMusic());
        const bool on = !audio->muteMusic();
        _musicSwitch->SetIsOn(on);
        DataManager::Instance()->gameData().IsMusicOn = on;
    }
}

void SettingsView::OnVibrateSwitchClick() {
    VibrationManager::isVibrateOn() = !VibrationManager::isVibrateOn();
    _vibrateSwitch->SetIsOn(VibrationManager::isVibrateOn());
    DataManager::Instance()->gameData().IsVibrationOn = VibrationManager::isVibrateOn();
}

void SettingsView::OnColourNamesSwitchClick() {
    ColourNamesSetting::Set(!ColourNamesSetting::IsOn());
    _colourNamesSwitch->SetIsOn(ColourNamesSetting::IsOn());
}

void SettingsView::OnCloseButtonClick() {
    PlaySfx(Sounds::Click);
    // The medium rectangle is left alone: the only one that can be up is that of a popup
    // beneath, held back while Settings showed (AdViewCover), and it shows again now.
    VibrationManager::Vibrate(0.05f, 0);
    Hide();
    DataManager::Instance()->Save();
}

}  // namespace game
