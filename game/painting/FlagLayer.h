#pragma once
// One paintable region of a flag (a stripe, a star, a field): it takes taps, floods with a colour
// from the tapped point, and knows whether that colour is the one the flag needs.
//
// The component sits on the layer's own shape image, which carries a SoftMask; a splash image is
// a child of that object, clipped to the shape. Unpainted, the mask hides its own graphic (the
// layer's image is invisible but tappable where its shape is opaque) and the flag's blank paper
// shows through it (each picture is cut to where it is on top, so nothing beneath shows);
// painted, the splash floods over the paper and then the shape is drawn in the layer's colour.
// The layer's blank look object is active while it is blank.
//
// A layer whose parts are drawn at several places of the flag's paint order (another shape lies
// between them) has one picture per place; AddPicture gives it the others. Every picture takes
// the layer's taps and floods at the same time, from the same point.
//
//   layer->Clicked += {this, &Flag::OnClickLayer};
//   layer->Paint(selected);

#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UIBehaviour.h"

namespace game {

class FlagZoom;

class FlagLayer : public engine::ui::UIBehaviour, public engine::ui::IPointerDownHandler {
public:
    static constexpr float kHitAlpha = 0.001f;
    static constexpr float kSplashScale = 10;
    static constexpr float kSplashSeconds = 0.5f;

    int ID() const { return _id; }
    bool IsPainted() const { return _isPainted; }
    engine::Color CorrectColor() const { return _correctColor; }
    // Equal in 8-bit RGB (rounded, alpha ignored); an unpainted layer reads as black.
    bool IsPaintedCorrectColor() const;
    engine::Color currentColor() const { return _currentColor; }

    // Takes `color` with a splash from the last tap (the centre if none); the same colour again
    // does nothing at all.
    void Paint(engine::Color color);
    // A hint: the correct colour, the splash from the centre.
    void PaintCorrectColor();
    void ResetDefault();
    void SetIntractable(bool isIntractable);

    // Another picture of this layer, an image carrying a SoftMask, the splash under it and its
    // blank look.
    void AddPicture(engine::ui::Image* image, engine::ui::Image* paintFx,
                    engine::GameObject* blank);
    // Whether the blank look shows (every picture's: they go together).
    bool IsBlankShown() const;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    // A press at `screenPoint`: a zoomed flag holds it until the release (FlagZoom), else the
    // layer is tapped there at once.
    void TakeTap(engine::Vector2 screenPoint);
    // The tap itself: the splash will start at `screenPoint`.
    void TapAt(engine::Vector2 screenPoint);
    // The layer as a stop of the focus ring: pressing it is a tap at its middle, and while it is
    // focused an outline of its shape is drawn over the flag.
    void BindFocus(engine::ui::Focusable& focus);
    void ShowFocus(bool shown);

    engine::Event<FlagLayer*> Clicked;

    // Set by the template.
    engine::Color _correctColor = engine::Color::white;
    int _id = 0;
    engine::Ref<engine::ui::Image> _paintFxImage;  // the splash of the layer's own image
    engine::Ref<engine::GameObject> _blankObject;  // the blank look of the layer's own image
    engine::Ref<FlagZoom> _zoom;                   // the flag's, if it zooms
    bool _underOutline = false;  // thinner than the outline at this size: shows only beneath it

protected:
    void Awake() override;

private:
    struct Picture {
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::ui::SoftMask> mask;
        engine::Ref<engine::ui::Image> paintFx;
        engine::Ref<engine::GameObject> blank;
    };

    // Every picture: the own one first (once its splash is known), then the added ones.
    std::vector<Picture> Pictures() const;
    void Splash(const Picture& picture);

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::SoftMask> _mask;
    std::vector<Picture> _otherPictures;
    engine::Color _currentColor = engine::Color::clear;
    bool _isPainted = false;
    engine::Vector3 _lastTouchPos;
    engine::Ref<engine::GameObject> _focusOutline;
};

// On a layer's further picture: its taps are the layer's.
class FlagLayerPicture : public engine::ui::UIBehaviour, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<FlagLayer> layer;
    void OnPointerDown(engine::ui::PointerEventData& data) override {
        if (FlagLayer* owner = layer.Get()) {
            owner->OnPointerDown(data);
        }
    }
};

}  // namespace game
