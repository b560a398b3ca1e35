#include "game/painting/FlagZoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Geometry.h"
#include "game/painting/Flag.h"
#include "game/painting/FlagLayer.h"
#include "game/painting/GameplayView.h"

namespace game {

using engine::Input;
using engine::Vector2;

namespace {

// The flag's frame has no graphic of its own; this stands in for it in CanTapNow, which asks
// whether what lies at the frame's middle is the frame's (a layer, the outline) or a popup's.
bool FrameUncovered(const engine::ui::UIBehaviour& frame) {
    return engine::ui::CanTapNow(frame, true);
}

FlagLayer* LayerOf(engine::GameObject* object) {
    if (FlagLayer* layer = object->GetComponent<FlagLayer>()) {
        return layer;
    }
    auto* picture = object->GetComponent<FlagLayerPicture>();
    return picture ? picture->layer.Get() : nullptr;
}

}  // namespace

bool FlagZoom::Playing() const {
    const Flag* flag = _flag.Get();
    return flag && flag->_colorButtonsPanel && flag->_colorButtonsPanel->activeInHierarchy() &&
           GameplayView::IsShowing();
}

bool FlagZoom::Inside(Vector2 screenPoint) const {
    Vector2 uv;
    return engine::ui::Quad::Of(*rectTransform()).ToLocal(screenPoint, uv) && uv.x >= 0 &&
           uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

float FlagZoom::UnitsPerPixel() const {
    const float pixels = engine::ui::Quad::Of(*rectTransform()).Bounds().width;
    return pixels > 0 ? rectTransform()->rect().width / pixels : 1;
}

Vector2 FlagZoom::ToLocal(Vector2 screenPoint) const {
    Vector2 uv;
    if (!engine::ui::Quad::Of(*rectTransform()).ToLocal(screenPoint, uv)) {
        return {};
    }
    const Vector2 size = rectTransform()->rect().size();
    return {(uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y};
}

void FlagZoom::Clamp() {
    const Vector2 size = rectTransform()->rect().size();
    const auto keep = [&](float& zoom, Vector2& pan) {
        zoom = std::clamp(zoom, 1.0f, kMaxZoom);
        const Vector2 reach{(zoom - 1) * size.x / 2, (zoom - 1) * size.y / 2};
        pan = {std::clamp(pan.x, -reach.x, reach.x), std::clamp(pan.y, -reach.y, reach.y)};
    };
    keep(zoom_, pan_);
    keep(targetZoom_, targetPan_);
}

void FlagZoom::Apply() {
    if (engine::RectTransform* content = _content.Get()) {
        content->SetLocalScale(zoom_);
        content->SetAnchoredPosition(pan_);
    }
}

void FlagZoom::ZoomAt(float factor, Vector2 screenPoint) {
    if (!std::isfinite(factor) || factor <= 0) {
        return;
    }
    const Vector2 at = ToLocal(screenPoint);
    const float to = std::clamp(zoom_ * factor, 1.0f, kMaxZoom);
    // The flag's point under `at` stays there.
    pan_ = at - (at - pan_) * (to / zoom_);
    zoom_ = to;
    gliding_ = false;
    targetZoom_ = zoom_;
    Clamp();
    targetPan_ = pan_;
    Apply();
}

void FlagZoom::PanBy(Vector2 screenDelta) {
    if (!std::isfinite(screenDelta.x) || !std::isfinite(screenDelta.y)) {
        return;
    }
    pan_ = pan_ + screenDelta * UnitsPerPixel();
    gliding_ = false;
    Clamp();
    targetZoom_ = zoom_;
    targetPan_ = pan_;
    Apply();
}

void FlagZoom::Reset(bool glide) {
    targetZoom_ = 1;
    targetPan_ = {};
    heldLayer_ = {};
    if (glide) {
        gliding_ = true;
        return;
    }
    zoom_ = 1;
    pan_ = {};
    gliding_ = false;
    Apply();
}

bool FlagZoom::HoldsTap(FlagLayer& layer, Vector2 screenPoint) {
    if (!zoomed() && !(gliding_ && targetZoom_ > 1.001f)) {
        return false;
    }
    heldLayer_ = &layer;
    heldAt_ = screenPoint;
    return true;
}

FlagLayer* FlagZoom::NearestLayer(Vector2 screenPoint) const {
    const float radius = kNearRadius / UnitsPerPixel();
    const float step = std::max(1.0f, radius / 12);
    const int reach = static_cast<int>(radius / step);
    std::vector<Vector2> offsets;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const Vector2 offset{x * step, y * step};
            if (offset.magnitude() <= radius) {
                offsets.push_back(offset);
            }
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](Vector2 a, Vector2 b) { return a.sqrMagnitude() < b.sqrMagnitude(); });
    std::vector<engine::ui::RaycastResult> hits;
    for (const Vector2 offset : offsets) {
        engine::ui::EventSystem::Current().RaycastAll(screenPoint + offset, hits);
        if (hits.empty()) {
            continue;
        }
        // Where a layer itself is the topmost hit; on the outline, only a layer thinner than the
        // line, which shows nowhere else.
        FlagLayer* layer = LayerOf(hits.front().gameObject);
        if (!layer && hits.size() > 1 && hits.front().gameObject->GetComponent<FlagTapRelay>()) {
            layer = LayerOf(hits[1].gameObject);
            layer = layer && layer->_underOutline ? layer : nullptr;
        }
        if (layer && layer->transform()->IsChildOf(transform())) {
            return layer;
        }
    }
    return nullptr;
}

bool FlagZoom::CanBringIntoView() const {
    return (zoomed() || targetZoom_ > 1.001f) && Playing() && FrameUncovered(*this);
}

void FlagZoom::BringIntoView(const FlagLayer& layer) {
    const engine::RectTransform* area = layer.rectTransform();
    const Vector2 middle = (area->anchorMin() + area->anchorMax()) * 0.5f;
    const Vector2 size = rectTransform()->rect().size();
    // The layer's middle, from the content's, in canvas units at zoom 1.
    const Vector2 offset{(middle.x - 0.5f) * size.x, (middle.y - 0.5f) * size.y};
    targetPan_ = offset * -targetZoom_;
    gliding_ = true;
    Clamp();
}

void FlagZoom::TapNear(Vector2 screenPoint) {
    if (FlagLayer* layer = NearestLayer(screenPoint)) {
        layer->TakeTap(screenPoint);
    }
}

void FlagZoom::Update() {
    if (!_flag || !_content) {
        return;
    }
    if (!Playing()) {
        // Judged, or the screen left: the whole flag again; nothing held goes on.
        pressed_ = panning_ = pinched_ = false;
        if (zoomed() || gliding_) {
            Reset(true);
        }
        heldLayer_ = {};
        Glide();
        return;
    }
    if (FrameUncovered(*this)) {
        UpdatePointer();
        UpdateKeys();
    } else {
        pressed_ = panning_ = false;
        heldLayer_ = {};
    }
    Glide();
}

void FlagZoom::UpdatePointer() {
    const float slop = kTapSlop / UnitsPerPixel();
    if (Input::touchCount() >= 2) {
        const engine::Touch a = Input::GetTouch(0);
        const engine::Touch b = Input::GetTouch(1);
        const Vector2 middle = (a.position + b.position) * 0.5f;
        if (!pinched_ && !pressed_ && !Inside(middle)) {
            return;  // two fingers elsewhere on the screen
        }
        pinched_ = true;
        panning_ = false;
        heldLayer_ = {};
        const Vector2 fromA = a.position - a.deltaPosition;
        const Vector2 fromB = b.position - b.deltaPosition;
        const float before = Vector2::Distance(fromA, fromB);
        const float now = Vector2::Distance(a.position, b.position);
        PanBy(middle - (fromA + fromB) * 0.5f);
        if (before > 1 && now > 1) {
            ZoomAt(now / before, middle);
        }
        return;
    }
    const Vector2 at = Input::mousePosition();
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0 && Inside(at)) {
        ZoomAt(std::pow(kWheelStep, std::clamp(wheel, -10.0f, 10.0f)), at);
        lastTapTime_ = -1;
    }
    if (Input::GetMouseButtonDown(0) && !Inside(at)) {
        lastTapTime_ = -1;  // a press elsewhere (a colour) parts two taps
    }
    if (Input::GetMouseButtonDown(0) && Inside(at)) {
        pressed_ = true;
        panning_ = false;
        pinched_ = false;
        pressAt_ = lastAt_ = at;
    }
    if (pressed_ && Input::GetMouseButton(0) && !pinched_) {
        if (!panning_ && zoomed() && Vector2::Distance(at, pressAt_) > slop) {
            panning_ = true;
            heldLayer_ = {};
        }
        if (panning_) {
            PanBy(at - lastAt_);
        }
        lastAt_ = at;
    }
    if (!Input::GetMouseButtonUp(0)) {
        return;
    }
    const bool tapped = !panning_ && !pinched_;
    pressed_ = panning_ = pinched_ = false;
    const engine::Ref<FlagLayer> held = heldLayer_;
    heldLayer_ = {};
    if (!tapped) {
        lastTapTime_ = -1;  // a pan or a pinch parts two taps
        return;
    }
    const float now = engine::Time::unscaledTime();
    const bool second = lastTapTime_ >= 0 && now - lastTapTime_ <= kDoubleTapSeconds &&
                        Vector2::Distance(at, lastTapAt_) <= 2 * slop;
    if (second && (zoomed() || targetZoom_ > 1.001f)) {
        Reset(true);
        lastTapTime_ = -1;
        return;
    }
    lastTapTime_ = now;
    lastTapAt_ = at;
    if (FlagLayer* layer = held.Get()) {
        layer->TapAt(heldAt_);
    }
}

void FlagZoom::UpdateKeys() {
    const bool in = Input::GetActionDown(engine::Action::ZoomIn);
    const bool out = Input::GetActionDown(engine::Action::ZoomOut);
    if (Input::GetActionDown(engine::Action::ZoomReset)) {
        Reset(true);
        return;
    }
    if (in == out) {
        return;
    }
    // Around the flag's middle: the pan grows with the zoom.
    const float from = targetZoom_;
    targetZoom_ = std::clamp(from * (in ? kKeyStep : 1 / kKeyStep), 1.0f, kMaxZoom);
    targetPan_ = targetPan_ * (targetZoom_ / from);
    gliding_ = true;
    Clamp();
}

void FlagZoom::Glide() {
    if (!gliding_) {
        return;
    }
    const float t = 1 - std::exp(-kEaseRate * engine::Time::unscaledDeltaTime());
    zoom_ += (targetZoom_ - zoom_) * t;
    pan_ = pan_ + (targetPan_ - pan_) * t;
    if (std::abs(targetZoom_ - zoom_) < 0.005f && (targetPan_ - pan_).magnitude() < 0.5f) {
        zoom_ = targetZoom_;
        pan_ = targetPan_;
        gliding_ = false;
    }
    Apply();
}

}  // namespace game
