#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards target (as the usual engines' SmoothDamp, without a
// speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// Dragging past an edge moves the content less and less: it never passes a view's size.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.Get())
        return set;
    return rectTransform();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view || !content)
        return;
    Rect viewRect = view->rect();
    viewBounds_ = {viewRect.min(), viewRect.max()};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (Vector3 corner : corners) {
        Vector2 p = view->InverseTransformPoint(corner).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view behaves as if it filled the view about its pivot.
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewBounds_.size(), axis) - (At(hi, axis) - At(lo, axis));
        if (excess > 0) {
            float shift = -excess * (At(pivot, axis) - 0.5f);
            float centre = (At(lo, axis) + At(hi, axis)) / 2 + shift;
            float half = At(viewBounds_.size(), axis) / 2;
            At(lo, axis) = centre - half;
            At(hi, axis) = centre + half;
        }
    }
    contentBounds_ = {lo, hi};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Vector2 lo = contentBounds_.min + delta;
    Vector2 hi = contentBounds_.max + delta;
    if (horizontal) {
        float minOffset = viewBounds_.min.x - lo.x;
        float maxOffset = viewBounds_.max.x - hi.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = viewBounds_.min.y - lo.y;
        float maxOffset = viewBounds_.max.y - hi.y;
        // The top edge wins: a short list sits at the top of its view.
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    RectTransform* content = content_.Get();
    RectTransform* view = viewport();
    if (!content || !view)
        return;
    const Rect area = child.worldRect();
    const Rect shown = view->worldRect();
    Vector2 shift;  // in screen pixels, y-up
    if (vertical) {
        if (area.height > shown.height || area.yMax() > shown.yMax())
            shift.y = shown.yMax() - area.yMax();
        else if (area.yMin() < shown.yMin())
            shift.y = shown.yMin() - area.yMin();
    }
    if (horizontal) {
        if (area.width > shown.width || area.xMin() < shown.xMin())
            shift.x = shown.xMin() - area.xMin();
        else if (area.xMax() > shown.xMax())
            shift.x = shown.xMax() - area.xMax();
    }
    if (shift == Vector2{})
        return;
    StopMovement();
    const Vector3 parentScale =
        content->parent() ? content->parent()->lossyScale() : Vector3{1, 1, 1};
    const Vector2 local{parentScale.x != 0 ? shift.x / parentScale.x : 0,
                        parentScale.y != 0 ? shift.y / parentScale.y : 0};
    SetContentPosition(content->anchoredPosition() + local);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    Vector2 current = content->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
    CanvasSystem::Current().UpdateLayout();
    UpdateBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
        if (hidden <= 0) {
            // All of it shows: read as aligned to the edge it sits against.
            At(result, axis) =
                At(viewBounds_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
        } else {
            At(result, axis) = (At(viewBounds_.min, axis) - At(contentBounds_.min, axis)) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    CanvasSystem::Current().UpdateLayout();
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    float wantedMin = At(viewBounds_.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    float moved = At(position, axis) + wantedMin - At(contentBounds_.min, axis);
    if (std::abs(moved - At(position, axis)) > 0.01f) {
        At(position, axis) = moved;
        content->SetAnchoredPosition(position);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& local) const {
    RectTransform* view = viewport();
    if (!view)
        return false;
    local = view->InverseTransformPoint(Vector3{data.position}).xy();
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content_ || !LocalCursor(data, pointerStart_))
        return;
    UpdateBounds();
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vector2 cursor;
    if (!dragging_ || !content_ || !LocalCursor(data, cursor))
        return;
    UpdateBounds();
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0) {
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content_)
        return;
    UpdateBounds();
    // The wheel turned away from the player shows what is above: the content moves down.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float current = At(position, axis);
                At(position, axis) =
                    SmoothDamp(current, current + At(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < 1)
                    speed = 0;
            } else if (inertia) {
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < 1)
                    speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 moved = (content->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::LerpUnclamped(velocity_, moved, std::min(dt * 10, 1.0f));
    }
    if (viewBounds_ != previousView_ || contentBounds_ != previousContent_ ||
        content->anchoredPosition() != previousPosition_) {
        previousView_ = viewBounds_;
        previousContent_ = contentBounds_;
        previousPosition_ = content->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine::ui
