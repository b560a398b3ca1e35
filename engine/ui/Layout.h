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

}  // namespace engine::ui
