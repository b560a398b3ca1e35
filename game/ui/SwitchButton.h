#pragma once
// A two-picture on/off toggle on a button (the settings' sound, music and vibration switches).
// A click plays Click, gives the short pulse and tells the owner through onClick; the switch does
// not flip itself: its owner decides and sets IsOn, which only changes the picture.

#include "engine/events/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class SwitchButton : public engine::Component {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);

    void OnClick();

    engine::Sprite _onSprite;
    engine::Sprite _offSprite;
    // The row's icon that shows the state too (a speaker, crossed out when off), if any.
    engine::Ref<engine::ui::Image> _icon;
    engine::Sprite _iconOnSprite;
    engine::Sprite _iconOffSprite;
    engine::UiEvent<> onClick;  // every click, after the sound and the pulse

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isOn = true;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace game
