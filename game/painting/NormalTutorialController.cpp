/*
 * Counts down a wait in fixed steps and shows a hand once it runs out. PlayTutorial arms the
 * timer, FixedUpdate drains it, and a click on a listed layer or colour button refills it through
 * OnInteractionWithGame. Nothing is counted before PlayTutorial has run.
 */
#include "game/painting/NormalTutorialController.h"

#include "engine/core/Time.h"

namespace game {

void NormalTutorialController::PlayTutorial(engine::Transform* firstColorButtonTransform) {
    _isPlaying = true;
    _timer = _waitTime;
    if (_tutorialHand && firstColorButtonTransform) {
        // As a child of the button at local zero, the hand follows it wherever the palette places
        // it.
        _tutorialHand->transform()->SetParent(firstColorButtonTransform, false);
        _tutorialHand->transform()->SetLocalPosition({0, 0, 0});
    }
    SetHandShown(false);
}

void NormalTutorialController::OnInteractionWithGame() {
    _timer = _waitTime;
    SetHandShown(false);
}

void NormalTutorialController::OnEnable() {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        layer->Clicked += {this, &NormalTutorialController::OnLayerClicked};
    }
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        button->Clicked += {this, &NormalTutorialController::OnColorButtonClicked};
    }
}

void NormalTutorialController::OnDisable() {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        // Unlike in OnEnable, a layer or button may already be destroyed here, so each is checked.
        if (layer) {
            layer->Clicked -= {this, &NormalTutorialController::OnLayerClicked};
        }
    }
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        if (button) {
            button->Clicked -= {this, &NormalTutorialController::OnColorButtonClicked};
        }
    }
}

void NormalTutorialController::FixedUpdate() {
    if (!_isPlaying) {
        return;
    }
    _timer -= engine::Time::fixedDeltaTime();
    // The timer keeps falling below zero, so the hand stays up until an interaction refills it.
    if (_timer <= 0) {
        SetHandShown(true);
    }
}

void NormalTutorialController::OnLayerClicked(FlagLayer*) {
    OnInteractionWithGame();
}

void NormalTutorialController::OnColorButtonClicked(ColorButton*) {
    OnInteractionWithGame();
}

void NormalTutorialController::SetHandShown(bool shown) {
    if (_tutorialHand) {
        _tutorialHand->SetActive(shown);
    }
}

}  // namespace game
