/*
 * Derives an element's size and position from its anchors, pivot, offsets and the parent's
 * rectangle. rect() and localPosition() work these out on each call, climbing through parent
 * rectangles, so a resized parent shows at the next read. The setters solve the same equations
 * backwards and write only sizeDelta_ and anchoredPosition_, apart from Stretch, which also resets
 * the anchors.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

namespace engine {

const RectTransform* RectTransform::parentRect() const {
    // The cast gives null both for a missing parent and for a plain Transform, so callers treat
    // the two alike.
    return dynamic_cast<const RectTransform*>(parent());
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Both anchor points are in the parent's local space, whose origin is the parent's pivot; this
    // pivot then picks the point between them.
    const Vector2 atMin = parent.min() + Vector2::Scale(anchorMin_, parent.size());
    const Vector2 atMax = parent.min() + Vector2::Scale(anchorMax_, parent.size());
    return {Mathf::LerpUnclamped(atMin.x, atMax.x, pivot_.x),
            Mathf::LerpUnclamped(atMin.y, atMax.y, pivot_.y)};
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* parent = parentRect()) {
        // With anchors 0 and 1, a parent 200 wide and sizeDelta -20, the width is 180. Equal
        // anchors take nothing from the parent.
        size += Vector2::Scale(anchorMax_ - anchorMin_, parent->rect().size());
    }
    // Local space has its origin at the pivot, so size 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    const RectTransform* parent = parentRect();
    if (!parent) {
        return storedLocalPosition();
    }
    return {AnchorReference(parent->rect()) + anchoredPosition_, storedLocalPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    if (const RectTransform* parent = parentRect()) {
        anchoredPosition_ = position.xy() - AnchorReference(parent->rect());
    }
    StoreLocalPosition(position);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Moves the minimum edge while the maximum edge stays. At position 0, size 100 and pivot 0.5,
    // going from -50 to -30 gives size 80 and position 10, so the other edge is still at 50.
    const Vector2 change = offset - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
}

void RectTransform::Stretch() {
    // The pivot can stay as it is: with no sizeDelta or offset, every pivot yields the parent's
    // rectangle.
    anchorMin_ = Vector2::zero;
    anchorMax_ = Vector2::one;
    sizeDelta_ = Vector2::zero;
    anchoredPosition_ = Vector2::zero;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero;
    // The inverse of rect(): for a size of 300 where the anchors already span 200, sizeDelta
    // becomes 100.
    const Vector2 anchored = Vector2::Scale(anchorMax_ - anchorMin_, parentSize);
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - anchored.x;
    } else {
        sizeDelta_.y = size - anchored.y;
    }
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect local = rect();
    const Affine toWorld = LocalToWorld();
    corners[0] = toWorld.Apply({local.xMin(), local.yMin()});
    corners[1] = toWorld.Apply({local.xMin(), local.yMax()});
    corners[2] = toWorld.Apply({local.xMax(), local.yMax()});
    corners[3] = toWorld.Apply({local.xMax(), local.yMin()});
}

Rect RectTransform::worldRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    // Rotation or a negative scale can make any corner the lowest, so all four are compared.
    Vector2 low = corners[0].xy(), high = corners[0].xy();
    for (const Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine
