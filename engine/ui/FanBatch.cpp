#include "engine/ui/FanBatch.h"

namespace engine::ui {

void FanBatch::Add(const Quad& quad, const Rect& uv, std::span<const Vector2> fan, Color color) {
    if (fan.size() < 3)
        return;
    int first = static_cast<int>(vertices_.size());
    for (Vector2 p : fan) {
        vertices_.push_back(
            Vertex{quad.At(p), color, {uv.x + p.x * uv.width, uv.y + p.y * uv.height}});
    }
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
}

void FanBatch::Add(const Quad& quad, const Rect& uv, std::span<const Vector2> fan,
                   std::span<const Color> colors) {
    int first = static_cast<int>(vertices_.size());
    Add(quad, uv, fan, Color::white);
    for (std::size_t i = 0; i < colors.size() && first + i < vertices_.size(); ++i) {
        vertices_[first + i].color = colors[i];
    }
}

void FanBatch::Draw(Graphics& graphics, const Texture* texture, BlendMode blend) {
    if (!indices_.empty())
        graphics.DrawGeometry(texture, vertices_, indices_, blend);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::ui
