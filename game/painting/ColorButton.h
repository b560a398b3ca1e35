#pragma once
// One round button of a flag's palette: it selects a fixed colour and shows a frame while
// selected. Its presses reach the flag through Clicked, only while the button is enabled (hiding
// the palette detaches them). With the "Colour names" setting on, it shows its colour's name
// (_colorName, a text on the button), and follows the setting while enabled.

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace game {

class ColorButton : public engine::ui::UIBehaviour {
public:
    engine::Color Color() const { return _buttonColor; }
    engine::ui::Button* Button() const { return _button.Get(); }

    void OnClick();
    void Selected();
    void Normalize();
    // Set-up: the button selects `color` (made opaque) and its image shows it at native size.
    void ReloadColorButton(engine::Color color);

    engine::Event<ColorButton*> Clicked;

    engine::Ref<engine::ui::Button> _button;
    engine::Color _buttonColor = engine::Color::white;
    engine::Ref<engine::ui::Image> _selectedFrameImage;
    engine::Ref<engine::ui::Text> _colorName;        // "Red", "Sky blue"...: the colour's name
    engine::Ref<engine::GameObject> _colorNameBand;  // what the setting shows: the name on a band

protected:
    // Finds the button on the same object, so a button made with the object is listened to at once.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowName();
};

}  // namespace game
