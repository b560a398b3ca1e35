#pragma once
// The country card that a collection tile opens: the country's whole flag, and its name,
// capital, currency, population and area typed out one after the other like a typewriter. Next
// and Prev page through the collection's tiles: the board flies off one side tilted and the new
// card flies in from the other; the close button goes back to the collection. Every button
// first gives the ad facade its interstitial chance.
//
// The layout fills the fields; the board carries the flag, the labels and the mask (a veil whose
// alpha rises while the board leaves), and a SwipeController. The buttons stay where they are.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/SwipeController.h"
#include "game/core/ConfigManager.h"
#include "game/core/UIView.h"

namespace game {

class FlagCollectionView;

class PopUpCountryInfo : public UIView {
public:
    using Action = std::function<void()>;

    static constexpr float kTypeDelay = 0.25f;  // real seconds from opening to the first letter
    static constexpr float kTilt = 20;          // degrees
    static constexpr float kFlyX = 1500;        // canvas units beside the pivot
    static constexpr float kFlyDrop = 100;      // and below it
    static constexpr float kLegSeconds = 0.5f;

    // Listens to the buttons and the swipe relay, then starts hidden with empty labels.
    void Init() override;
    // Takes the board's resting place and lets the paging buttons work.
    void Show() override;
    // Empties the labels, stops any typing or flight and puts the board back at rest.
    void Hide() override;
    // Shows the country's flag and, a quarter of a second later, starts typing its facts.
    void InitConfig(const CountryConfig& countryConfig);
    // The flight onto `countryConfig`: out to the right (Next) or the left (Prev), then in.
    void Next(const CountryConfig& countryConfig);
    void Prev(const CountryConfig& countryConfig);
    void DisableButtonNextPrev(bool isInterract);
    // One leg of the flight: the board's rotation and anchored position and the mask's alpha,
    // together over `time`; then `callbackAction`.
    void MoveTo(Action callbackAction, engine::Vector3 rotationValue, engine::Vector3 positionValue,
                float a, float time);
    void ResetText();
    // Types the five facts of countryConfig in turn.
    void Writer();
    // Types `content` into `label` at typeSpeed characters a second, then calls `callBack`.
    void DisplayText(const engine::Ref<engine::ui::Text>& label, const std::string& content,
                     Action callBack);

    engine::Ref<engine::ui::Text> countryName;
    engine::Ref<engine::ui::Text> capitalName;
    engine::Ref<engine::ui::Text> currency;
    engine::Ref<engine::ui::Text> population;
    engine::Ref<engine::ui::Text> area;
    engine::Ref<engine::ui::Image> flagImg;
    engine::Ref<engine::ui::Image> maskImg;
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<engine::ui::Button> btnPrev;
    engine::Ref<engine::ui::Button> btnCancel;
    const CountryConfig* countryConfig = nullptr;
    float typeSpeed = 15;  // characters a second
    engine::TweenHandle typeWriterTween;
    // The collection, found on first use (held as its base: the two headers cannot include
    // each other).
    engine::Ref<UIView> flagCollectionView;
    engine::Vector2 pivotBoardPos;
    engine::Ref<engine::RectTransform> boardRect;
    engine::SequenceHandle boardAnimSequence;
    engine::Ref<SwipeController> swipeController;
    // Optional: the frame around flagImg, fitted to each flag inside flagBox.
    engine::Ref<engine::RectTransform> flagFrame;
    engine::Vector2 flagBox;
    // The whole flag of a country by ID, for a country that has no picture of its own yet.
    std::function<engine::Sprite(int countryId)> fullFlagPicture;

private:
    // Gives the four facts' labels the size at which the longest of `config`'s fits.
    void FitFacts(const CountryConfig& config);
    int factFontSize_ = 56;  // the layout's size of a fact, the largest they take
    // direction +1 flies out to the right (Next), -1 to the left (Prev).
    void Page(const CountryConfig& country, float direction);
    void ShowFlag(const CountryConfig& country);
    // Types fact number `fact` of `config`, then the ones after it.
    void WriteFact(const CountryConfig& config, size_t fact);
    void SetMaskAlpha(float alpha);
    void OnNextClick();
    void OnPrevClick();
    // The click, the ad's chance at `placement`, then the collection pages the card with `page`.
    void PageAfterAd(void (FlagCollectionView::*page)(const CountryConfig&), const char* placement);
    void OnCancelClick();
    FlagCollectionView* Collection();

    engine::TweenHandle typeDelay_;
};

}  // namespace game
