#include "game/collection/PopUpCountryInfo.h"
#include "game/core/Localization.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenMath.h"
#include "game/ads/AdCalls.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/FlagFrame.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"

namespace game {

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Text;

void PopUpCountryInfo::Init() {
    UIView::Init();
    if (capitalName) {
        factFontSize_ = capitalName->fontSize();
    }
    if (btnNext) {
        btnNext->onClick.AddListener({this, &PopUpCountryInfo::OnNextClick});
    }
    if (btnPrev) {
        btnPrev->onClick.AddListener({this, &PopUpCountryInfo::OnPrevClick});
    }
    if (btnCancel) {
        btnCancel->onClick.AddListener({this, &PopUpCountryInfo::OnCancelClick});
    }
    if (swipeController) {
        // A swipe does not page the card: a press and a release only pass through.
        swipeController->SetActionBeginDrag([] {});
        swipeController->SetActionEndDrag([] {});
    }
    Hide();
}

void PopUpCountryInfo::Show() {
    const bool wasShowing = isShowing();
    UIView::Show();
    // Taken only when opening: a board caught mid-flight is not its resting place.
    if (boardRect && !wasShowing) {
        pivotBoardPos = boardRect->anchoredPosition();
    }
    DisableButtonNextPrev(true);
}

void PopUpCountryInfo::Hide() {
    UIView::Hide();
    ResetText();
    typeWriterTween.Kill();
    boardAnimSequence.Kill();
    // A card closed within a quarter of a second of opening types nothing afterwards.
    typeDelay_.Kill();
    if (boardRect) {
        if (pivotBoardPos != Vector2{}) {
            boardRect->SetAnchoredPosition(pivotBoardPos);
        }
        boardRect->SetLocalRotation(0);
    }
    // A card closed mid-flight would otherwise open again under a half-drawn veil.
    SetMaskAlpha(0);
}

void PopUpCountryInfo::InitConfig(const CountryConfig& config) {
    countryConfig = &config;
    ShowFlag(config);
    typeDelay_.Kill();
    typeDelay_ = tween::DelayedCall(kTypeDelay,
                                    [self = Ref<PopUpCountryInfo>(this)] {
                                        if (self) {
                                            self->Writer();
                                        }
                                    })
                     .SetUpdate(true)
                     .SetTarget(this);
}

void PopUpCountryInfo::ShowFlag(const CountryConfig& config) {
    if (!flagImg) {
        return;
    }
    flagImg->SetSprite(config.FullFlagSprite || !fullFlagPicture ? config.FullFlagSprite
                                                                 : fullFlagPicture(config.ID));
    FitFlagFrame(flagFrame.Get(), flagBox, flagImg->sprite(), 4);
}

void PopUpCountryInfo::SetMaskAlpha(float alpha) {
    if (maskImg) {
        maskImg->SetColor(maskImg->color().WithAlpha(alpha));
    }
}

void PopUpCountryInfo::Next(const CountryConfig& country) {
    Page(country, +1);
}

void PopUpCountryInfo::Prev(const CountryConfig& country) {
    Page(country, -1);
}

void PopUpCountryInfo::Page(const CountryConfig& country, float direction) {
    DisableButtonNextPrev(false);
    // The typing starts again when the new card is in, not on the flying one.
    typeDelay_.Kill();
    const Vector2 pivot = pivotBoardPos;
    const CountryConfig* next = &country;
    Ref<PopUpCountryInfo> self(this);
    MoveTo(
        [self, pivot, next, direction] {
            if (!self) {
                return;
            }
            self->ResetText();
            if (self->boardRect) {
                self->boardRect->SetAnchoredPosition(
                    {pivot.x - direction * kFlyX, pivot.y - kFlyDrop});
                self->boardRect->SetLocalRotation(direction * kTilt);
            }
            self->countryConfig = next;
            self->ShowFlag(*next);
            self->MoveTo(
                [self] {
                    if (self) {
                        self->DisableButtonNextPrev(true);
                        self->Writer();
                    }
                },
                {0, 0, 0}, {pivot.x, pivot.y, 0}, 0, kLegSeconds);
        },
        {0, 0, -direction * kTilt}, {pivot.x + direction * kFlyX, pivot.y - kFlyDrop, 0}, 1,
        kLegSeconds);
}

void PopUpCountryInfo::DisableButtonNextPrev(bool isInterract) {
    if (btnNext) {
        btnNext->SetInteractable(isInterract);
    }
    if (btnPrev) {
        btnPrev->SetInteractable(isInterract);
    }
}

void PopUpCountryInfo::MoveTo(Action callbackAction, Vector3 rotationValue, Vector3 positionValue,
                              float a, float time) {
    engine::Log::Error("move to previos");
    boardAnimSequence.Kill();
    if (!boardRect) {
        if (callbackAction) {
            callbackAction();
        }
        return;
    }
    boardAnimSequence = tween::Sequence();
    boardAnimSequence.Join(tween::LocalRotate(boardRect.Get(), rotationValue.z, time))
        .Join(tween::AnchorPos(boardRect.Get(), {positionValue.x, positionValue.y}, time));
    if (maskImg) {
        boardAnimSequence.Join(tween::Fade(maskImg.Get(), &engine::ui::Image::color,
                                           &engine::ui::Image::SetColor, a, time));
    }
    boardAnimSequence.OnComplete([callbackAction = std::move(callbackAction)] {
        if (callbackAction) {
            callbackAction();
        }
    });
}

void PopUpCountryInfo::ResetText() {
    engine::Log::Error("Reset Text ************************************");
    typeWriterTween.Kill();
    for (const Ref<Text>* label : {&countryName, &capitalName, &currency, &population, &area}) {
        if (*label) {
            (*label)->SetText("");
        }
    }
}

void PopUpCountryInfo::Writer() {
    if (countryConfig != nullptr) {
        FitFacts(*countryConfig);
        WriteFact(*countryConfig, 0);
    }
}

void PopUpCountryInfo::FitFacts(const CountryConfig& config) {
    // The rows read as one table: one size for all, the longest value's, chosen before the
    // typing starts so that no row changes size as it grows.
    const CountryTexts texts = Localization::Current().Country(config);
    Text* const labels[] = {capitalName.Get(), currency.Get(), population.Get(), area.Get()};
    const std::string values[] = {texts.capital, texts.currency, texts.population, texts.area};
    engine::ui::FitTogether(labels, values, factFontSize_);
}

void PopUpCountryInfo::WriteFact(const CountryConfig& config, size_t fact) {
    // The card's facts, in the order they are typed.
    static constexpr std::pair<Ref<Text> PopUpCountryInfo::*, std::string CountryTexts::*>
        kFacts[] = {{&PopUpCountryInfo::countryName, &CountryTexts::name},
                    {&PopUpCountryInfo::capitalName, &CountryTexts::capital},
                    {&PopUpCountryInfo::currency, &CountryTexts::currency},
                    {&PopUpCountryInfo::population, &CountryTexts::population},
                    {&PopUpCountryInfo::area, &CountryTexts::area}};
    if (fact >= std::size(kFacts)) {
        return;
    }
    // Each fact starts when the one before has been typed; the card keeps only the running one.
    const auto [label, content] = kFacts[fact];
    Action typeNext;
    if (fact + 1 < std::size(kFacts)) {
        typeNext = [self = Ref<PopUpCountryInfo>(this), config = &config, fact] {
            if (self) {
                self->WriteFact(*config, fact + 1);
            }
        };
    }
    DisplayText(this->*label, Localization::Current().Country(config).*content,
                std::move(typeNext));
}

namespace {

// A fact too long for one line of its label breaks after the comma nearest its middle
// ("Pretoria, Bloemfontein,\nCape Town") rather than wherever the wrap falls, which can leave a
// lone word of a name on the second line.
std::string BreakAfterComma(Text& label, const std::string& content) {
    if (content.find('\n') != std::string::npos) {
        return content;
    }
    label.SetText(content);
    const bool fits = label.preferredWidth() <= label.rectTransform()->rect().width;
    label.SetText("");
    if (fits) {
        return content;
    }
    const long middle = static_cast<long>(content.size() / 2);
    std::size_t best = std::string::npos;
    for (std::size_t at = content.find(", "); at != std::string::npos;
         at = content.find(", ", at + 1)) {
        if (best == std::string::npos || std::labs(static_cast<long>(at) - middle) <
                                             std::labs(static_cast<long>(best) - middle)) {
            best = at;
        }
    }
    if (best == std::string::npos) {
        return content;
    }
    return content.substr(0, best + 1) + "\n" + content.substr(best + 2);
}

}  // namespace

void PopUpCountryInfo::DisplayText(const Ref<Text>& label, const std::string& content,
                                   Action callBack) {
    typeWriterTween.Kill();
    // Nothing to type: straight on to the next label, without a frame's wait.
    if (!label || content.empty()) {
        if (label) {
            label->SetText("");
        }
        if (callBack) {
            callBack();
        }
        return;
    }
    const std::string shown = BreakAfterComma(*label, content);
    const float duration =
        typeSpeed > 0 ? static_cast<float>(engine::tween::Utf8Length(shown)) / typeSpeed : 0.0f;
    typeWriterTween = tween::Text(label.Get(), &Text::SetText, shown, duration)
                          .OnComplete([callBack = std::move(callBack)] {
                              if (callBack) {
                                  callBack();
                              }
                          });
}

FlagCollectionView* PopUpCountryInfo::Collection() {
    if (!flagCollectionView) {
        flagCollectionView = UIManager::Instance()->GetView<FlagCollectionView>();
    }
    return static_cast<FlagCollectionView*>(flagCollectionView.Get());
}

void PopUpCountryInfo::OnNextClick() {
    PageAfterAd(&FlagCollectionView::Next, "next_click");
}

void PopUpCountryInfo::OnPrevClick() {
    PageAfterAd(&FlagCollectionView::Prev, "back_click");
}

void PopUpCountryInfo::PageAfterAd(void (FlagCollectionView::*page)(const CountryConfig&),
                                   const char* placement) {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [self = Ref<PopUpCountryInfo>(this), page] {
            if (!self || self->countryConfig == nullptr)
                return;
            if (FlagCollectionView* collection = self->Collection()) {
                self->ResetText();
                (collection->*page)(*self->countryConfig);
            }
        },
        placement);
}

void PopUpCountryInfo::OnCancelClick() {
    PlaySfx(Sounds::Click);
    ads::ShowAdUnit(
        [self = Ref<PopUpCountryInfo>(this)] {
            ads::LoadBannerAds();
            if (self) {
                self->Hide();
            }
            if (auto* collection = UIManager::Instance()->GetView<FlagCollectionView>()) {
                collection->Show();
            }
        },
        "back_infor");
}

}  // namespace game
