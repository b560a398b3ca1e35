#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Anything with a size it would like to have: a text's extent, an image's sprite, the space a
// layout group's children need. Content size fitters read it.
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    // In canvas units; a negative value on an axis means "no preference".
    virtual Vector2 preferredSize() const = 0;
};

// A component that sizes or places interface elements before they are drawn. The canvas system
// runs every enabled one each frame in PreRender: first ResizeSelf, deepest objects first (a
// parent's preferred size may depend on its children's), then PlaceChildren, parents first.
class LayoutController : public UIBehaviour {
public:
    virtual void ResizeSelf() {}
    virtual void PlaceChildren() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The children a layout group arranges: active ones with a RectTransform, in sibling order.
template <class Visit>
void ForEachLaidOutChild(const Transform& parent, Visit visit) {
    for (Transform* child : parent.children()) {
        RectTransform* rect = child->gameObject()->rectTransform();
        if (child->gameObject()->activeSelf() && rect)
            visit(*rect);
    }
}

// Puts a child of a layout group at `topLeft` (from the parent's top-left corner, y down) with
// `size`, anchored to the parent's top-left corner.
void PlaceAtTopLeft(RectTransform& child, Vector2 topLeft, Vector2 size);

}  // namespace engine::ui
