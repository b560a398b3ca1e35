#pragma once
// The idle hand of a normal level: when the player has not touched the flag or its palette for
// _waitTime seconds, a hand points at the colour button that is first on screen; any tap on a
// layer or press on a button hides it and starts the wait again. A hint is not activity. The
// watch counts fixed steps and runs until the flag is destroyed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/painting/ColorButton.h"
#include "game/painting/FlagLayer.h"

namespace game {

class NormalTutorialController : public engine::Component {
public:
    static constexpr float kDefaultWaitTime = 5;

    // Starts the watch with the hand on `firstColorButtonTransform`, hidden.
    void PlayTutorial(engine::Transform* firstColorButtonTransform);
    void OnInteractionWithGame();

    bool isPlaying() const { return _isPlaying; }

    // Set by the template; the lists are read when the component is enabled.
    float _waitTime = kDefaultWaitTime;
    std::vector<engine::Ref<FlagLayer>> _layers;
    std::vector<engine::Ref<ColorButton>> _colorButtons;
    engine::Ref<engine::GameObject> _tutorialHand;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnLayerClicked(FlagLayer* layer);
    void OnColorButtonClicked(ColorButton* button);
    void SetHandShown(bool shown);

    float _timer = 0;
    bool _isPlaying = false;
};

}  // namespace game
