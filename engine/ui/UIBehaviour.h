#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Shine;
class SoftMask;

// What the canvas walk (drawing and ray-casting) needs to know of one object: the interface
// components on it that change how it and its subtree are drawn or hit. Filled by Describe.
struct NodeParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    RectMask2D* rectMask = nullptr;
    SoftMask* softMask = nullptr;
    Shine* shine = nullptr;
};

// The base of every interface component. The canvas walk passes each object once per frame and
// asks its components to describe themselves, so it learns everything with one cast per
// component instead of one lookup per kind.
class UIBehaviour : public Component {
public:
    // Enters the component in `parts` when it is enabled and takes part in drawing.
    virtual void Describe(NodeParts& parts) { (void)parts; }

    // The element's rectangle; every interface object is made with GameObject::CreateUI.
    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }

    // Collects what the components of `object` contribute.
    static NodeParts DescribeObject(const GameObject& object);
};

}  // namespace engine::ui
