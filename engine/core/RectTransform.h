#pragma once

// The transform of an interface element: a rectangle placed by anchors in its parent's rectangle.
// y-up. The anchors are fractions of the parent's rectangle; the pivot is the fraction of this
// rectangle that sits at the anchor reference point plus anchoredPosition. The size is
// (anchorMax - anchorMin) * parent size + sizeDelta.
//
// Under a plain Transform (a canvas root, for one) there is no parent rectangle: the size is
// sizeDelta and localPosition is used as set. The interface module sets a root canvas's size,
// position and scale.

#include "engine/core/Transform.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    // Moves the rectangle about the anchors; anchoredPosition stays as it is.
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(Vector2 delta) { sizeDelta_ = delta; }

    // The edges' offsets from their anchors: bottom-left and top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Anchors at the parent's corners with zero offsets: the parent's whole rectangle.
    void Stretch();

    // In local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets sizeDelta so that the size on `axis` becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The bounds of the world corners (exact when nothing up the hierarchy is rotated).
    Rect worldRect() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

private:
    friend class GameObject;
    using Transform::Transform;

    // The point of the parent's local space that anchoredPosition is measured from; null when
    // the parent is not a RectTransform.
    const RectTransform* parentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
