#include "game/core/UIView.h"

#include "engine/core/Log.h"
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
    if (nativeAds) {
        nativeAds->SetActive(true);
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
