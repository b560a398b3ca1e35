#pragma once
// The guided first level: four taps (red button, red layer, white button, white layer), one
// usable element at a time with a hand on it, then the tutorial is saved as done. Each step
// listens for its target once; the flag's own handlers were subscribed first, so the colour is
// selected (or the layer painted and the flag judged) before the next step begins.
//
// Until the tutorial is done, every creation of the level puts it back to its start
// (ResetTutorial), so quitting half-way plays it again next time.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/painting/ColorButton.h"
#include "game/painting/FlagLayer.h"

namespace game {

class FirstTutorialController : public engine::Component {
public:
    static constexpr float kStartDelay = 0.2f;

    void DoTutorial();
    void ResetTutorial();
    void CompleteTutorial();

    void TutorialClickRedColorButton();
    void OnRedColorButtonClicked();
    void TutorialClickToRedLayer();
    void OnRedLayerClicked(FlagLayer* layer);
    void TutorialClickWhiteButton();
    void OnClickWhiteButton();
    void TutorialClickWhiteLayer();
    void OnClickWhiteLayer(FlagLayer* layer);

    // Set by the template.
    engine::Ref<ColorButton> _redColorButton;
    engine::Ref<ColorButton> _whiteColorButton;
    engine::Ref<FlagLayer> _redLayer;
    engine::Ref<FlagLayer> _whiteLayer;
    engine::Ref<engine::GameObject> _redColorButtonTutorHand;
    engine::Ref<engine::GameObject> _whiteColorButtonTutorHand;
    engine::Ref<engine::GameObject> _redLayerTutorHand;
    engine::Ref<engine::GameObject> _whiteLayerTutorHand;

private:
    engine::Routine Guide();
};

}  // namespace game
