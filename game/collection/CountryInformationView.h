#pragma once
// The facts of the country just painted, all on one screen: its whole flag, name, capital,
// currency, population and area, with the name spoken aloud. The completion screen opens it and
// its back button returns there.
//
// The scene's layout fills the fields, including the picture of a country's whole flag; the back
// button is listened to while the view's object is enabled.

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"

namespace game {

struct CountryConfig;
struct CountryTexts;

class CountryInformationView : public UIView {
public:
    static constexpr float kButtonsSlide = 500.0f;

    // Captures where the buttons panel rests, the start of every opening's slide.
    void Init() override;
    // Fills in and says the country on screen, then plays the entrance.
    void Show() override;
    // Fills the screen from the current level's country and speaks its name.
    void LoadCurrentCountryData();
    // The name and the facts, the facts at one size: the one the longest fits at.
    void SetFacts(const CountryTexts& texts);

    engine::Ref<engine::RectTransform> _contentPanel;
    engine::Ref<engine::RectTransform> _fakeButtonsPanel;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Image> _mapImage;
    engine::Ref<engine::ui::Text> _countryNameTMP;
    engine::Ref<engine::ui::Text> _capitalNameTMP;
    engine::Ref<engine::ui::Text> _currencyTMP;
    engine::Ref<engine::ui::Text> _populationTMP;
    engine::Ref<engine::ui::Text> _areaTMP;
    // The whole flag of a country by ID, used when the country has no picture of its own yet.
    std::function<engine::Sprite(int countryId)> fullFlagPicture;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
    void PlayShowAnimation();
    void SayName(const CountryConfig& config);
    void OnBackButtonClick();

    engine::Vector3 _fakeButtonPanelInitPos;
    int _factFontSize = 56;  // the layout's size of a fact, the largest they take
};

}  // namespace game
