#include "game/collection/CountryInformationView.h"
#include "game/core/Localization.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdCalls.h"
#include "game/core/ConfigManager.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/FlagManager.h"
#include "game/painting/ListenButton.h"

namespace game {

namespace tween = engine::tween;

namespace {

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

void CountryInformationView::Init() {
    UIView::Init();
    if (_capitalNameTMP) {
        _factFontSize = _capitalNameTMP->fontSize();
    }
    if (_fakeButtonsPanel) {
        const engine::Vector2 rest = _fakeButtonsPanel->anchoredPosition();
        _fakeButtonPanelInitPos = {rest.x, rest.y, 0};
    }
}

void CountryInformationView::Show() {
    LoadCurrentCountryData();
    UIView::Show();
    PlayShowAnimation();
}

void CountryInformationView::LoadCurrentCountryData() {
    Flag* flag = FlagManager::Instance() ? FlagManager::Instance()->CurrentFlag.Get() : nullptr;
    if (flag == nullptr) {
        return;
    }
    const CountryConfig& config = flag->Config();
    if (_mapImage) {
        _mapImage->SetSprite(config.FullFlagSprite || !fullFlagPicture
                                 ? config.FullFlagSprite
                                 : fullFlagPicture(config.ID));
    }
    SetFacts(Localization::Current().Country(config));
    SayName(config);
}

void CountryInformationView::SetFacts(const CountryTexts& texts) {
    SetLabel(_countryNameTMP, texts.name);
    SetLabel(_capitalNameTMP, texts.capital);
    SetLabel(_currencyTMP, texts.currency);
    SetLabel(_populationTMP, texts.population);
    SetLabel(_areaTMP, texts.area);
    // The facts read as one table: one size for all, the longest value's.
    engine::ui::Text* const facts[] = {_capitalNameTMP.Get(), _currencyTMP.Get(),
                                       _populationTMP.Get(), _areaTMP.Get()};
    const std::string values[] = {texts.capital, texts.currency, texts.population, texts.area};
    engine::ui::FitTogether(facts, values, _factFontSize);
}

void CountryInformationView::SayName(const CountryConfig& config) {
    engine::SpeechSynth* speech = engine::SpeechSynth::Current();
    if (speech == nullptr) {
        return;
    }
    // The name as the player reads it, in the voice of the language spoken.
    const Localization& localization = Localization::Current();
    speech->SetVoice(std::string(localization.language().voice));
    speech->SynthesizeAsync(localization.Country(config).spoken, [](engine::AudioClip clip) {
        if (engine::AudioManager* audio = engine::AudioManager::Current()) {
            audio->PlayClip(clip);
        }
    });
}

void CountryInformationView::PlayShowAnimation() {
    if (_contentPanel) {
        _contentPanel->SetLocalScale({1, 1, 1});
        tween::PunchScale(_contentPanel.Get(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
    }
    if (_fakeButtonsPanel) {
        // Every opening slides from the resting place, however far the last one got.
        tween::Kill(_fakeButtonsPanel.Get());
        _fakeButtonsPanel->SetAnchoredPosition(
            {_fakeButtonPanelInitPos.x, _fakeButtonPanelInitPos.y});
        tween::AnchorPosY(_fakeButtonsPanel.Get(), _fakeButtonPanelInitPos.y - kButtonsSlide, 0.5f);
    }
}

void CountryInformationView::OnEnable() {
    Listen(true);
}

void CountryInformationView::OnDisable() {
    Listen(false);
}

void CountryInformationView::Listen(bool listen) {
    ListenButton(listen, _backButton, {this, &CountryInformationView::OnBackButtonClick});
}

void CountryInformationView::OnBackButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    ads::ShowAdUnit(
        [view = engine::Ref<CountryInformationView>(this)] {
            if (view) {
                view->Hide();
            }
            if (auto* complete = UIManager::Instance()->GetView<CompleteView>()) {
                complete->Back();
            }
        },
        "back_click");
}

}  // namespace game
