#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Clips everything under the element to its rectangle (the bounds of its corners on screen), for
// drawing and for pointer hits alike: the viewport of a scroll view.
class RectMask2D : public UIBehaviour {
public:
    void Describe(NodeParts& parts) override {
        if (enabled() && rectTransform())
            parts.rectMask = this;
    }
};

}  // namespace engine::ui
