#include "game/ui/SwitchButton.h"

#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"

namespace game {

void SwitchButton::Awake() {
    _image = GetComponent<engine::ui::Image>();
    _button = GetComponent<engine::ui::Button>();
}

void SwitchButton::OnEnable() {
    if (_button) {
        _button->onClick.AddListener({this, &SwitchButton::OnClick});
    }
}

void SwitchButton::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener({this, &SwitchButton::OnClick});
    }
}

void SwitchButton::SetIsOn(bool isOn) {
    _isOn = isOn;
    if (_image) {
        _image->SetSprite(isOn ? _onSprite : _offSprite);
    }
    if (_icon) {
        _icon->SetSprite(isOn ? _iconOnSprite : _iconOffSprite);
    }
}

void SwitchButton::OnClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    onClick.Invoke();
}

}  // namespace game
