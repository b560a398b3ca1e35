#pragma once

// The base of components that draw in the world (sprites, meshes, lines). While active and
// enabled a WorldRenderer is on the draw list that the Renderer walks each frame, in the order of
// sorting layer, then sorting order (both ascending: higher draws on top), then distance (a larger
// world z is farther away and drawn first), then age.

#include "engine/core/Component.h"

namespace engine {

class Graphics;
struct CameraView;

class WorldRenderer : public Component {
public:
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Draws through the camera's view onto the screen (or a render target) in screen points.
    virtual void Draw(Graphics& graphics, const CameraView& view) = 0;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

namespace detail {
// Every active and enabled world renderer, in the order they were enabled.
const std::vector<WorldRenderer*>& EnabledWorldRenderers();
}  // namespace detail

}  // namespace engine
