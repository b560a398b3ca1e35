#pragma once

// The walk over a canvas's elements in drawing order that drawing and ray-casting share. Private
// to engine/ui.

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

// What the objects above an element impose on it.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                           // in screen pixels, when clipped
    const SoftMask* softMask = nullptr;  // the nearest soft mask above
};

inline void ApplyGroup(const CanvasGroup& group, WalkState& state) {
    if (group.ignoreParentGroups()) {
        state.alpha = group.alpha();
        state.blocksRaycasts = group.blocksRaycasts();
    } else {
        state.alpha *= group.alpha();
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
    }
}

// Applies the groups from the root down to `at` (up to a group that ignores its parents).
inline void ApplyGroupsFrom(const Transform* at, WalkState& state) {
    if (!at)
        return;
    auto* group = at->gameObject()->GetComponent<CanvasGroup>();
    bool counts = group && group->enabled();
    if (!(counts && group->ignoreParentGroups()))
        ApplyGroupsFrom(at->parent(), state);
    if (counts)
        ApplyGroup(*group, state);
}

// The groups above a canvas that sorts on its own still fade and block it.
inline WalkState StateAbove(const Canvas& canvas) {
    WalkState state;
    ApplyGroupsFrom(canvas.transform()->parent(), state);
    return state;
}

// Calls visitor.Visit(object, parts, state) for every active object of the canvas in drawing
// order (parents before children, siblings in order), and visitor.PushClip(rect) /
// visitor.PopClip() around the children of a rectangle mask. Nested canvases that are disabled or
// sort on their own are left out with their subtrees.
template <class Visitor>
void WalkCanvas(Transform& node, WalkState state, Visitor& visitor, bool isRoot = true) {
    GameObject& object = *node.gameObject();
    if (!object.activeSelf())
        return;
    NodeParts parts = UIBehaviour::DescribeObject(object);
    if (!isRoot && parts.canvas && (!parts.canvas->enabled() || parts.canvas->overrideSorting())) {
        return;
    }
    if (parts.group)
        ApplyGroup(*parts.group, state);
    visitor.Visit(object, parts, state);
    if (node.childCount() == 0)
        return;
    WalkState inner = state;
    if (parts.rectMask) {
        Rect bounds = Quad::Of(*object.rectTransform()).Bounds();
        inner.clip = inner.clipped ? inner.clip.Intersection(bounds) : bounds;
        inner.clipped = true;
    }
    if (parts.softMask)
        inner.softMask = parts.softMask;
    if (parts.rectMask)
        visitor.PushClip(inner.clip);
    for (Transform* child : node.children()) WalkCanvas(*child, inner, visitor, false);
    if (parts.rectMask)
        visitor.PopClip();
}

}  // namespace engine::ui
