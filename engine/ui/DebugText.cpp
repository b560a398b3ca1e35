/*
 * Queues texts and paints them once a frame, keeping a texture for each distinct text and look.
 * Add builds a key from both, PictureFor finds or renders the texture under that key, and Draw
 * places the textures, empties the queue and drops the textures that went unused.
 */
#include "engine/ui/DebugText.h"

#include <fmt/format.h>

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"

namespace engine::ui {

void DebugText::Draw(const Rect& area, std::string_view text, const DebugTextStyle& style) {
    CanvasSystem::Current().debugText().Add(area, text, style);
}

void DebugTextQueue::Add(const Rect& area, std::string_view text, const DebugTextStyle& style) {
    // The area is left out of the key, so a text that only moves keeps its texture.
    std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}", text, style.fontSize,
                                  style.color.ToHexRGBA(), static_cast<int>(style.alignment));
    requests_.push_back(Request{area, std::move(key), text.size(), style});
}

const DebugTextQueue::Picture& DebugTextQueue::PictureFor(const Request& request) {
    Picture& picture = pictures_[request.key];
    picture.used = true;
    // An entry left without a texture, by an empty image or a missing renderer, is tried again on
    // the next request.
    if (picture.texture)
        return picture;
    Renderer* renderer = Renderer::Current();
    if (!renderer)
        return picture;
    // The run views the text inside the request's key, so the request must outlive the layout and
    // rendering below.
    LayoutRun run{std::string_view(request.key).substr(0, request.textLength),
                  FaceKey{std::max(request.style.fontSize, 1)}, request.style.color};
    LayoutSettings settings;
    settings.alignX = AnchorFractions(request.style.alignment).x;
    FontFamily& family = FontLibrary::Current().Family({});
    TextBlock block = LayoutText({&run, 1}, settings, family);
    engine::Image image = RenderTextBlock(block, {&run, 1}, family);
    if (!image.empty()) {
        picture.texture = renderer->CreateTexture(image, TextureOptions{.name = "debug text"});
    }
    return picture;
}

void DebugTextQueue::Draw(Graphics& graphics) {
    for (const Request& request : requests_) {
        const Picture& picture = PictureFor(request);
        if (!picture.texture)
            continue;
        Rect placed =
            AlignBlock(picture.texture->size(), request.area.size(), request.style.alignment);
        placed.x = std::round(placed.x + request.area.x);
        placed.y = std::round(placed.y + request.area.y);
        graphics.DrawTexture(*picture.texture, placed, Color::white);
    }
    requests_.clear();
    // Dropping comes before the flags are reset; the other way round every picture would go and be
    // rendered anew each frame.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        it = it->second.used ? std::next(it) : pictures_.erase(it);
    }
    for (auto& [key, picture] : pictures_) picture.used = false;
}

}  // namespace engine::ui
