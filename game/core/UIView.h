#pragma once
// The base of every screen and popup. A view is a canvas that is switched on and off: it is
// visible exactly when its canvas is enabled, and its canvas group makes it interactive or not.
// Views are never made or destroyed at run time; the scene's layout creates each one on its own
// object (named after its class) with a Canvas and a CanvasGroup added before the view, and the
// scene's UIManager registers it by Key.
//
// Show and Hide are idempotent. A derived view that overrides them calls the base unless its
// screen says otherwise.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class UIView : public engine::Component {
public:
    // The view's type name ("HomeView"): its key in the scene's registry.
    virtual std::string Key() const;
    // Hidden, not showing.
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual void SetSortOrder(int order);

    bool isShowing() const { return _isShowing; }
    engine::ui::Canvas* canvas() const { return _canvas.Get(); }

    // A native ad block shown and hidden with the view, when it has one. With native ads
    // switched off remotely it stays hidden, and `nativeAdsNeighbour` (the element beside it)
    // grows into its room: its lower edge moves down by nativeAdsRoom.x and its upper edge up by
    // nativeAdsRoom.y.
    engine::Ref<engine::GameObject> nativeAds;
    engine::Ref<engine::RectTransform> nativeAdsNeighbour;
    engine::Vector2 nativeAdsRoom;
    // How high above the screen's lower edge the collapsible banner may open over this view, in
    // reference units: the free band under its lowest control or play area (none, by default).
    // Showing the view tells the ad slot, and starts a new visit for it.
    float adRoom = 0;

protected:
    // The creation hook: finds the canvas and group and starts hidden.
    void Awake() override;
    // Finds the canvas and group on this object (an error line when the layout left one out).
    void FindCanvas();
    void SetVisible(bool visible);
    // Shows the native block when native ads are on, else hides it and closes its gap.
    void PlaceNativeAds();

    bool _isShowing = false;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

private:
    // The neighbour's offsets as the layout made them, beside a shown block.
    bool _neighbourKept = false;
    engine::Vector2 _neighbourMin, _neighbourMax;
};

}  // namespace game
