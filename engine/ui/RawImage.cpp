#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/render/Graphics.h"

namespace engine::ui {
namespace {

// More repeats than this in one direction are drawn as this many: a runaway rectangle should
// not cost thousands of copies.
constexpr int kMaxRepeats = 16;

}  // namespace

void RawImage::SetNativeSize() {
    if (!texture_ || !rectTransform())
        return;
    rectTransform()->SetSize(Vector2::Scale(texture_->size(), uvRect_.size()));
}

void RawImage::Draw(const DrawContext& context) {
    Color color = DrawColor(context.alpha);
    if (color.a <= 0)
        return;
    if (!texture_) {
        context.graphics.FillRect(context.quad.Bounds(), color);
        return;
    }
    const Rect& uv = uvRect_;
    if (uv.width <= 0 || uv.height <= 0)
        return;
    const BlendMode blend = opaqueTexture_ && color.a >= 1 ? BlendMode::None : BlendMode::Alpha;
    // One copy per whole texture the rectangle passes over, each showing its own part.
    int firstX = static_cast<int>(std::floor(uv.xMin()));
    int firstY = static_cast<int>(std::floor(uv.yMin()));
    int lastX = std::min(static_cast<int>(std::ceil(uv.xMax())) - 1, firstX + kMaxRepeats - 1);
    int lastY = std::min(static_cast<int>(std::ceil(uv.yMax())) - 1, firstY + kMaxRepeats - 1);
    for (int ty = firstY; ty <= lastY; ++ty) {
        for (int tx = firstX; tx <= lastX; ++tx) {
            Rect cell = Rect::MinMaxRect(
                std::max(uv.xMin(), float(tx)), std::max(uv.yMin(), float(ty)),
                std::min(uv.xMax(), float(tx + 1)), std::min(uv.yMax(), float(ty + 1)));
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            Rect inTexture{cell.x - float(tx), cell.y - float(ty), cell.width, cell.height};
            Rect onRect{(cell.x - uv.x) / uv.width, (cell.y - uv.y) / uv.height,
                        cell.width / uv.width, cell.height / uv.height};
            context.graphics.DrawTexture(*texture_, inTexture, context.quad.Part(onRect).corners,
                                         color, blend);
        }
    }
}

}  // namespace engine::ui
