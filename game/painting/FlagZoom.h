#pragma once
// Zoom and pan of the flag on the painting screen, so that thin parts (the white border of a
// cross, a small star) can be tapped: two fingers pinch, the mouse wheel zooms around the
// cursor, a finger or the mouse drags a zoomed flag, and a double tap goes back to the whole
// flag. The keys + and - (a controller's shoulder buttons) zoom around the flag's middle and 0
// goes back.
//
// The component sits on the flag's frame, which clips what it holds to itself; the flag's
// pictures are the children of `_content`, which it scales and moves. The zoom lies between 1
// (the flag fits its frame) and kMaxZoom, and the pan keeps the frame covered by the flag, so
// the flag never leaves it. While the flag is judged (or the screen is not the one on top) the
// gestures rest and the flag eases back to the whole.
//
// Taps: at zoom 1 a layer takes the tap at the press, as it always did. Zoomed in, the press is
// held and the layer takes it at the release, unless the finger moved (a pan), a second finger
// came (a pinch) or the tap was the second of a double tap. A tap that lands on the outline, or
// on none of the layers, goes to the nearest layer within kNearRadius where it shows beside the
// line; a layer thinner than the line, which shows nowhere else, takes the taps on the line above
// it (see TapNear).

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace game {

class Flag;
class FlagLayer;

class FlagZoom : public engine::ui::UIBehaviour {
public:
    // Deep enough for a finger-sized spot of every layer of every flag at 540 x 960 (the stars of
    // the United States need more than 4).
    static constexpr float kMaxZoom = 5;
    static constexpr float kWheelStep = 1.25f;  // a notch of the wheel
    static constexpr float kKeyStep = 1.5f;     // a press of + or -
    // Canvas units, the same on screen at every zoom.
    static constexpr float kNearRadius = 24;  // of a tap that misses, where layers are looked for
    static constexpr float kTapSlop = 16;     // a press that moves further is a pan
    static constexpr float kDoubleTapSeconds = 0.35f;
    static constexpr float kEaseRate = 14;  // of the keys' and the reset's glide, a second

    float zoom() const { return zoom_; }
    engine::Vector2 pan() const { return pan_; }
    bool zoomed() const { return zoom_ > 1.001f; }

    // Zooms by `factor` keeping the flag's point under `screenPoint` where it is.
    void ZoomAt(float factor, engine::Vector2 screenPoint);
    // Moves the zoomed flag by a distance in screen pixels.
    void PanBy(engine::Vector2 screenDelta);
    // Back to the whole flag, at once or gliding.
    void Reset(bool glide);

    // A layer's press: true when the zoom holds it until the release.
    bool HoldsTap(FlagLayer& layer, engine::Vector2 screenPoint);
    // A press on the outline or on none of the layers: the nearest layer within kNearRadius
    // (off the outline) takes it, as if pressed there; none, nothing happens.
    void TapNear(engine::Vector2 screenPoint);
    // That nearest layer, or null.
    FlagLayer* NearestLayer(engine::Vector2 screenPoint) const;
    // Whether the zoom could bring a layer out of view into sight now: zoomed, in play, and the
    // frame not under a popup.
    bool CanBringIntoView() const;
    // Pans (gliding) so that the middle of `layer`'s picture is the frame's: the focus came to a
    // layer the zoom had left out of view.
    void BringIntoView(const FlagLayer& layer);

    // Set by the template.
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<Flag> _flag;

protected:
    void Update() override;

private:
    bool Playing() const;
    bool Inside(engine::Vector2 screenPoint) const;
    // Canvas units of the frame per screen pixel.
    float UnitsPerPixel() const;
    engine::Vector2 ToLocal(engine::Vector2 screenPoint) const;
    void Apply();
    void Clamp();
    void UpdatePointer();
    void UpdateKeys();
    void Glide();

    float zoom_ = 1;
    engine::Vector2 pan_;  // of the content's middle from the frame's, canvas units
    bool gliding_ = false;
    float targetZoom_ = 1;
    engine::Vector2 targetPan_;

    // The press in progress on the frame.
    bool pressed_ = false;
    bool panning_ = false;
    bool pinched_ = false;
    engine::Vector2 pressAt_;
    engine::Vector2 lastAt_;
    engine::Ref<FlagLayer> heldLayer_;
    engine::Vector2 heldAt_;
    float lastTapTime_ = -1;
    engine::Vector2 lastTapAt_;
};

// On the outline and on the paper under the flag: their presses go to the nearest layer.
class FlagTapRelay : public engine::ui::UIBehaviour, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<FlagZoom> zoom;
    void OnPointerDown(engine::ui::PointerEventData& data) override {
        if (FlagZoom* owner = zoom.Get()) {
            owner->TapNear(data.position);
        }
    }
};

}  // namespace game
