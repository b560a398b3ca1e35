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
    SetUsable(_redColorButton, true);
    SetShown(_redColorButtonTutorHand, true);
    _redColorButton->Button()->onClick.AddListener(
        {this, &FirstTutorialController::OnRedColorButtonClicked});
}

void FirstTutorialController::OnRedColorButtonClicked() {
    _redColorButton->Button()->onClick.RemoveListener(
        {this, &FirstTutorialController::OnRedColorButtonClicked});
    SetUsable(_redColorButton, false);
    SetShown(_redColorButtonTutorHand, false);
    TutorialClickToRedLayer();
}

void FirstTutorialController::TutorialClickToRedLayer() {
    _redLayer->SetIntractable(true);
    SetShown(_redLayerTutorHand, true);
    _redLayer->Clicked += {this, &FirstTutorialController::OnRedLayerClicked};
}

void FirstTutorialController::OnRedLayerClicked(FlagLayer*) {
    _redLayer->SetIntractable(false);
    SetShown(_redLayerTutorHand, false);
    _redLayer->Clicked -= {this, &FirstTutorialController::OnRedLayerClicked};
    TutorialClickWhiteButton();
}

void FirstTutorialController::TutorialClickWhiteButton() {
    SetUsable(_whiteColorButton, true);
    SetShown(_whiteColorButtonTutorHand, true);
    _whiteColorButton->Button()->onClick.AddListener(
        {this, &FirstTutorialController::OnClickWhiteButton});
}

void FirstTutorialController::OnClickWhiteButton() {
    _whiteColorButton->Button()->onClick.RemoveListener(
        {this, &FirstTutorialController::OnClickWhiteButton});
    SetUsable(_whiteColorButton, false);
    SetShown(_whiteColorButtonTutorHand, false);
    TutorialClickWhiteLayer();
}

void FirstTutorialController::TutorialClickWhiteLayer() {
    _whiteLayer->SetIntractable(true);
    SetShown(_whiteLayerTutorHand, true);
    _whiteLayer->Clicked += {this, &FirstTutorialController::OnClickWhiteLayer};
}

void FirstTutorialController::OnClickWhiteLayer(FlagLayer*) {
    _whiteLayer->SetIntractable(false);
    SetShown(_whiteLayerTutorHand, false);
    _whiteLayer->Clicked -= {this, &FirstTutorialController::OnClickWhiteLayer};
    CompleteTutorial();
}

}  // namespace game
