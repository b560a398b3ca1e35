#pragma once
// One country's paintable flag: the root component of its level template. It owns the layers
// (in hint order) and the palette's colour buttons, holds the selected colour, applies taps and
// hints, shuffles the palette, judges the flag once every layer has a colour, and runs the win
// and lose sequences.
//
// States: resting after Init (palette hidden, layers blank and untappable); painting after
// HandlePaintState; judging for 2 s (wrong, back to painting from blank) or 3 s (right, then the
// completion screen). The instance stays alive under the completion screen; FlagManager records
// the level and destroys it when that screen is left.
//
// The sequences are routines of this component: they never run past the flag's destruction.

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigManager.h"
#include "game/painting/ColorButton.h"
#include "game/painting/FlagFxManager.h"
#include "game/painting/FlagLayer.h"
#include "game/painting/NormalTutorialController.h"

namespace game {

class GameplayView;

class Flag : public engine::Component {
public:
    static constexpr float kOutlineFadeSeconds = 1;
    static constexpr float kWinFxSeconds = 2;
    static constexpr float kLoseFxSeconds = 1;

    const CountryConfig& Config() const { return _config; }
    const std::vector<engine::Ref<FlagLayer>>& Layers() const { return _layers; }
    const std::vector<engine::Ref<ColorButton>>& ColorButtons() const { return _colorButtons; }
    engine::Color SelectedColor() const { return _currentColor; }

    void Init(const CountryConfig& config);
    virtual void HandlePaintState();
    virtual void HandleDefaultState();

    void OnColorButtonClick(ColorButton* colorButton);
    void OnClickLayer(FlagLayer* layer);
    // Paints the first layer (in hint order) that is blank or wrong with its correct colour.
    void HandleUseHint();
    // Reorders the palette on screen by moving each button in turn to a drawn sibling index.
    void ShuffleColorButtons();
    void SetLayersInteractable(bool isInteractable);
    // "palette: 1=#rrggbb 2=#rrggbb ...": the colours in the order they show, which is the
    // order the keys 1-9 pick them in.
    void LogPalette() const;
    void ResetFlag();

    void CheckIsPaintComplete();
    void HandlePaintComplete();

    FlagLayer* GetLayer(int layerID) const;
    void PaintLayer(FlagLayer* layer, engine::Color color) { layer->Paint(color); }

    // Set by the template.
    engine::Ref<FlagFxManager> _fxManager;
    engine::Ref<engine::ui::Image> _outLineImage;
    std::vector<engine::Ref<FlagLayer>> _layers;
    engine::Ref<engine::GameObject> _colorButtonsPanel;
    std::vector<engine::Ref<ColorButton>> _colorButtons;
    bool _isFirstTutorialLevel = false;
    engine::Ref<NormalTutorialController> _tutorial;

protected:
    // What every start of painting does: palette shown without a selection, layers blank and
    // tappable.
    void StartPainting();
    virtual engine::Routine HandleCompletePaintCorrect();
    virtual engine::Routine HandleCompletePaintIncorrect();
    // The painting screen, looked up in the view registry each time; null without one.
    GameplayView* _gameplayView() const;

    void SetColorButtonsActive(bool active);
    void SetScreenButtonsEnabled(bool enabled);
    void FadeOutline();

    CountryConfig _config;
    engine::Color _currentColor = engine::Color::clear;
};

}  // namespace game
