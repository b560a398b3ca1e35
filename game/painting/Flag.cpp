#include "game/painting/Flag.h"

#include <chrono>
#include <numeric>

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdCalls.h"
#include "game/core/AsyncHelper.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/GameplayView.h"
#include "game/painting/PaintColor.h"
#include "game/ui/RateManager.h"

namespace game {

void Flag::Init(const CountryConfig& config) {
    _config = config;
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        layer->Clicked += {this, &Flag::OnClickLayer};
    }
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        button->Clicked += {this, &Flag::OnColorButtonClick};
    }
    HandleDefaultState();
}

void Flag::HandleDefaultState() {
    _colorButtonsPanel->SetActive(false);
    SetLayersInteractable(false);
    ResetFlag();
}

void Flag::HandlePaintState() {
    StartPainting();
    ShuffleColorButtons();
    if (!_isFirstTutorialLevel && _tutorial && _colorButtonsPanel->transform()->childCount() > 0) {
        _tutorial->PlayTutorial(_colorButtonsPanel->transform()->GetChild(0));
    }
}

void Flag::StartPainting() {
    _colorButtonsPanel->SetActive(true);
    ResetFlag();
    SetLayersInteractable(true);
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        button->Normalize();
    }
    _currentColor = engine::Color::clear;
}

void Flag::OnColorButtonClick(ColorButton* colorButton) {
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        if (button.Get() == colorButton) {
            _currentColor = button->Color();
            button->Selected();
        } else {
            button->Normalize();
        }
    }
}

void Flag::OnClickLayer(FlagLayer* layer) {
    if (IsNoColor(_currentColor)) {
        return;
    }
    layer->Paint(_currentColor);
    CheckIsPaintComplete();
}

void Flag::HandleUseHint() {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        if (!layer->IsPainted() || !layer->IsPaintedCorrectColor()) {
            layer->PaintCorrectColor();
            CheckIsPaintComplete();
            return;
        }
    }
}

void Flag::ShuffleColorButtons() {
    const int n = static_cast<int>(_colorButtons.size());
    // The program's generator, so that a run with --seed lays the palette out the same way.
    std::vector<int> p(n);
    std::iota(p.begin(), p.end(), 0);
    for (int k = n; k >= 2; --k) {
        std::swap(p[engine::Random::Range(0, k)], p[k - 1]);
    }
    // Each move shifts the others, so the order on screen is these moves in turn, not p itself.
    for (int i = 0; i < n; ++i) {
        _colorButtons[i]->transform()->SetSiblingIndex(p[i]);
    }
}

void Flag::LogPalette() const {
    std::string line = "palette:";
    int number = 0;
    for (engine::Transform* child : _colorButtonsPanel->transform()->children()) {
        const auto* button = child->gameObject()->GetComponent<ColorButton>();
        if (!button || !child->gameObject()->activeSelf() || number == 9) {
            continue;
        }
        line += " " + std::to_string(++number) + "=" + child->gameObject()->GetName();
    }
    engine::Log::Info("{}", line);
}

void Flag::SetLayersInteractable(bool isInteractable) {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        layer->SetIntractable(isInteractable);
    }
}

void Flag::ResetFlag() {
    ads::HideMRECs();
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        layer->ResetDefault();
    }
}

void Flag::CheckIsPaintComplete() {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        if (!layer->IsPainted()) {
            return;
        }
    }
    HandlePaintComplete();
}

void Flag::HandlePaintComplete() {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        if (!layer->IsPaintedCorrectColor()) {
            engine::StartCoroutine(this, HandleCompletePaintIncorrect());
            return;
        }
    }
    engine::StartCoroutine(this, HandleCompletePaintCorrect());
}

engine::Routine Flag::HandleCompletePaintCorrect() {
    ads::StopAllCorountineAndHideBanner();
    SetColorButtonsActive(false);
    SetLayersInteractable(false);
    SetScreenButtonsEnabled(false);
    FadeOutline();
    co_await AsyncHelper::Delay(1);
    _fxManager->PlayWinFx(kWinFxSeconds);
    co_await AsyncHelper::Delay(2);
    ads::StopAllCorountineAndHideBanner();
    ads::HideMRECs();
    if (GameplayView* gameplay = _gameplayView()) {
        gameplay->Hide();
    }
    PlaySfx(Sounds::Win);
    if (auto* complete = UIManager::Instance()->GetView<CompleteView>()) {
        complete->Show();
    }
    if (RateManager* rate = UIManager::Instance()->rateManager.Get())
        rate->ShowPopup(false);
    ads::ShowBannerOnly();
}

engine::Routine Flag::HandleCompletePaintIncorrect() {
    SetLayersInteractable(false);
    SetColorButtonsActive(false);
    SetScreenButtonsEnabled(false);
    FadeOutline();
    ads::StopAllCorountineAndHideBanner();
    co_await AsyncHelper::Delay(1);
    ads::HideMRECs();
    _fxManager->PlayLoseFx(kLoseFxSeconds);
    co_await AsyncHelper::Delay(1);
    engine::tween::Kill(_outLineImage.Get());
    _outLineImage->SetColor(_outLineImage->color().WithAlpha(1));
    SetScreenButtonsEnabled(true);
    SetColorButtonsActive(true);
    ResetFlag();
    ads::HideMRECs();
    SetLayersInteractable(true);
}

FlagLayer* Flag::GetLayer(int layerID) const {
    for (const engine::Ref<FlagLayer>& layer : _layers) {
        if (layer->ID() == layerID) {
            return layer.Get();
        }
    }
    return nullptr;
}

GameplayView* Flag::_gameplayView() const {
    return UIManager::Instance()->GetView<GameplayView>();
}

void Flag::SetColorButtonsActive(bool active) {
    for (const engine::Ref<ColorButton>& button : _colorButtons) {
        button->gameObject()->SetActive(active);
    }
}

void Flag::SetScreenButtonsEnabled(bool enabled) {
    if (GameplayView* gameplay = _gameplayView()) {
        gameplay->SetEnableAllButtons(enabled);
    }
}

void Flag::FadeOutline() {
    engine::tween::Fade(_outLineImage.Get(), &engine::ui::Image::color,
                        &engine::ui::Image::SetColor, 0.0f, kOutlineFadeSeconds);
}

}  // namespace game
