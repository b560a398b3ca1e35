#pragma once

#include <span>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// Collects triangle fans that share one texture and draws them in a single geometry call. Fans
// are given in the normalised coordinates of a quad, and the texture's `uv` part is mapped over
// that quad. The buffers are kept between frames, so steady-state drawing does not allocate.
class FanBatch {
public:
    void Add(const Quad& quad, const Rect& uv, std::span<const Vector2> fan, Color color);
    // One colour per fan vertex, blended across the triangles (soft edges).
    void Add(const Quad& quad, const Rect& uv, std::span<const Vector2> fan,
             std::span<const Color> colors);
    // Draws what was added, then forgets it. A null texture fills with the vertex colours.
    void Draw(Graphics& graphics, const Texture* texture, BlendMode blend = BlendMode::Alpha);

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
