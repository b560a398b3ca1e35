#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

// Resizes its object's rectangle to what the layout element on the same object (a grid, a text,
// an image) would like, on the axes asked for. Sizes change about the pivot: a scroll view's
// content pivoted at its top grows downwards.
class ContentSizeFitter : public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ResizeSelf() override;
};

}  // namespace engine::ui
