#include "game/painting/FirstTutorialController.h"

#include "engine/async/Scheduler.h"
#include "game/core/AsyncHelper.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/painting/GameplayView.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& hand, bool shown) {
    if (hand) {
        hand->SetActive(shown);
    }
}

void SetUsable(const engine::Ref<ColorButton>& button, bool usable) {
    button->Button()->SetInteractable(usable);
}

// A step makes its target usable, shows its hand and listens for it once; its listener undoes
// all three.
void Offer(const engine::Ref<ColorButton>& button, const engine::Ref<engine::GameObject>& hand,
           const engine::Delegate<>& listener) {
    SetUsable(button, true);
    SetShown(hand, true);
    button->Button()->onClick.AddListener(listener);
}

void Withdraw(const engine::Ref<ColorButton>& button, const engine::Ref<engine::GameObject>& hand,
              const engine::Delegate<>& listener) {
    button->Button()->onClick.RemoveListener(listener);
    SetUsable(button, false);
    SetShown(hand, false);
}

void Offer(const engine::Ref<FlagLayer>& layer, const engine::Ref<engine::GameObject>& hand,
           const engine::Delegate<FlagLayer*>& listener) {
    layer->SetIntractable(true);
    SetShown(hand, true);
    layer->Clicked += listener;
}

void Withdraw(const engine::Ref<FlagLayer>& layer, const engine::Ref<engine::GameObject>& hand,
              const engine::Delegate<FlagLayer*>& listener) {
    layer->SetIntractable(false);
    SetShown(hand, false);
    layer->Clicked -= listener;
}

bool IsCompleteTutorial() {
    return DataManager::Instance()->gameData().IsCompleteTutorial;
}

}  // namespace

void FirstTutorialController::DoTutorial() {
    engine::StartCoroutine(this, Guide());
}

engine::Routine FirstTutorialController::Guide() {
    if (IsCompleteTutorial()) {
        co_return;
    }
    if (auto* gameplay = UIManager::Instance()->GetView<GameplayView>()) {
        gameplay->SetEnableAllButtons(false);
    }
    SetUsable(_redColorButton, false);
    SetUsable(_whiteColorButton, false);
    _redLayer->SetIntractable(false);
    _whiteLayer->SetIntractable(false);
    co_await AsyncHelper::Delay(kStartDelay);
    TutorialClickRedColorButton();
}

void FirstTutorialController::ResetTutorial() {
    if (IsCompleteTutorial()) {
        return;
    }
    for (const auto* hand : {&_redColorButtonTutorHand, &_whiteColorButtonTutorHand,
                             &_redLayerTutorHand, &_whiteLayerTutorHand}) {
        SetShown(*hand, false);
    }
    _redColorButton->Button()->onClick.RemoveListener(
        {this, &FirstTutorialController::OnRedColorButtonClicked});
    _redLayer->Clicked -= {this, &FirstTutorialController::OnRedLayerClicked};
    _whiteColorButton->Button()->onClick.RemoveListener(
        {this, &FirstTutorialController::OnClickWhiteButton});
    _whiteLayer->Clicked -= {this, &FirstTutorialController::OnClickWhiteLayer};
}

void FirstTutorialController::CompleteTutorial() {
    DataManager::Instance()->gameData().IsCompleteTutorial = true;
    DataManager::Instance()->Save();
}

void FirstTutorialController::TutorialClickRedColorButton() {
    Offer(_redColorButton, _redColorButtonTutorHand,
          {this, &FirstTutorialController::OnRedColorButtonClicked});
}

void FirstTutorialController::OnRedColorButtonClicked() {
    Withdraw(_redColorButton, _redColorButtonTutorHand,
             {this, &FirstTutorialController::OnRedColorButtonClicked});
    TutorialClickToRedLayer();
}

void FirstTutorialController::TutorialClickToRedLayer() {
    Offer(_redLayer, _redLayerTutorHand, {this, &FirstTutorialController::OnRedLayerClicked});
}

void FirstTutorialController::OnRedLayerClicked(FlagLayer*) {
    Withdraw(_redLayer, _redLayerTutorHand, {this, &FirstTutorialController::OnRedLayerClicked});
    TutorialClickWhiteButton();
}

void FirstTutorialController::TutorialClickWhiteButton() {
    Offer(_whiteColorButton, _whiteColorButtonTutorHand,
          {this, &FirstTutorialController::OnClickWhiteButton});
}

void FirstTutorialController::OnClickWhiteButton() {
    Withdraw(_whiteColorButton, _whiteColorButtonTutorHand,
             {this, &FirstTutorialController::OnClickWhiteButton});
    TutorialClickWhiteLayer();
}

void FirstTutorialController::TutorialClickWhiteLayer() {
    Offer(_whiteLayer, _whiteLayerTutorHand, {this, &FirstTutorialController::OnClickWhiteLayer});
}

void FirstTutorialController::OnClickWhiteLayer(FlagLayer*) {
    Withdraw(_whiteLayer, _whiteLayerTutorHand,
             {this, &FirstTutorialController::OnClickWhiteLayer});
    CompleteTutorial();
}

}  // namespace game
