#include "game/painting/ColorButton.h"

#include "engine/core/GameObject.h"
#include "game/core/ColourNamesSetting.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"

namespace game {

void ColorButton::Awake() {
    _button = gameObject()->GetComponent<engine::ui::Button>();
}

void ColorButton::OnEnable() {
    if (_button) {
        _button->onClick.AddListener({this, &ColorButton::OnClick});
    }
    ColourNamesSetting::Changed += {this, &ColorButton::ShowName};
    ShowName();
}

void ColorButton::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener({this, &ColorButton::OnClick});
    }
    ColourNamesSetting::Changed -= {this, &ColorButton::ShowName};
}

void ColorButton::ShowName() {
    if (_colorNameBand) {
        _colorNameBand->SetActive(ColourNamesSetting::IsOn());
    }
}

void ColorButton::OnClick() {
    PlaySfx(Sounds::Pop);
    VibrationManager::Vibrate(0.05f, 0);
    Clicked.Invoke(this);
}

void ColorButton::Selected() {
    if (_selectedFrameImage) {
        _selectedFrameImage->gameObject()->SetActive(true);
    }
}

void ColorButton::Normalize() {
    if (_selectedFrameImage) {
        _selectedFrameImage->gameObject()->SetActive(false);
    }
}

void ColorButton::ReloadColorButton(engine::Color color) {
    _buttonColor = color.WithAlpha(1);
    _button = gameObject()->GetComponent<engine::ui::Button>();
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) {
        image->SetColor(_buttonColor);
        image->SetNativeSize();
    }
}

}  // namespace game
