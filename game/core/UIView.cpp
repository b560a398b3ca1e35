#include "game/core/UIView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/ScreenAds.h"
#include "game/core/TypeName.h"

namespace game {

std::string UIView::Key() const {
    return ShortTypeName(typeid(*this));
}

void UIView::Awake() {
    FindCanvas();
    if (_canvas) {
        _canvas->SetEnabled(false);
    }
}

void UIView::FindCanvas() {
    _canvas = GetComponent<engine::ui::Canvas>();
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!_canvas || !_canvasGroup) {
        engine::Log::Error("view {} needs a Canvas and a CanvasGroup on its object", Key());
    }
}

void UIView::Init() {
    if (_canvas) {
        _canvas->SetEnabled(false);
    }
    _isShowing = false;
}

void UIView::Show() {
    if (_isShowing) {
        return;
    }
    PlaceNativeAds();
    if (const auto& shown = ScreenAds::Current().screenShown) {
        shown(adRoom);
    }
    _isShowing = true;
    SetVisible(true);
}

void UIView::Hide() {
    if (!_isShowing) {
        return;
    }
    if (nativeAds) {
        nativeAds->SetActive(false);
    }
    _isShowing = false;
    SetVisible(false);
    // Its panels' pictures are made again when it shows: hidden screens (the completion screen
    // while a level is played) would otherwise keep megabytes of them each.
    for (engine::ui::Image* image : gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
        image->DropSlicePicture();
}

void UIView::PlaceNativeAds() {
    if (!nativeAds) {
        return;
    }
    // Off, no ad would ever fill the block: an empty "loading" slot helps nobody.
    const auto& nativeAdsOn = ScreenAds::Current().nativeAdsOn;
    const bool on = nativeAdsOn && nativeAdsOn();
    nativeAds->SetActive(on);
    engine::RectTransform* neighbour = nativeAdsNeighbour.Get();
    if (!neighbour) {
        return;
    }
    if (!_neighbourKept) {
        _neighbourMin = neighbour->offsetMin();
        _neighbourMax = neighbour->offsetMax();
        _neighbourKept = true;
    }
    neighbour->SetOffsetMin(on ? _neighbourMin
                               : _neighbourMin - engine::Vector2{0, nativeAdsRoom.x});
    neighbour->SetOffsetMax(on ? _neighbourMax
                               : _neighbourMax + engine::Vector2{0, nativeAdsRoom.y});
}

void UIView::SetVisible(bool visible) {
    if (_canvas) {
        _canvas->SetEnabled(visible);
    }
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(visible);
    }
}

void UIView::SetSortOrder(int order) {
    if (_canvas) {
        _canvas->SetSortingOrder(order);
    }
}

}  // namespace game
