#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace engine {
class Graphics;
}

namespace engine::ui {

struct DebugTextStyle {
    int fontSize = 16;  // pixels
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Immediate-mode text for diagnostics overlays: what is asked for during a frame is drawn that
// frame, over everything else, and then forgotten.
//
//   DebugText::Draw({0, 0, w, h}, "16.7 ms / 60 fps", {2 * h / 100, color,
//   TextAnchor::UpperRight});
//
// `area` is in screen pixels from the bottom-left like every screen point; a box 10 px from the
// top-left corner is Rect{10, h - 10 - boxHeight, boxWidth, boxHeight}. Lines are not wrapped.
class DebugText {
public:
    static void Draw(const Rect& area, std::string_view text, const DebugTextStyle& style = {});
};

// This frame's debug texts, kept by the CanvasSystem. A text drawn again the next frame with the
// same look reuses its picture, so a steady overlay renders nothing new.
class DebugTextQueue {
public:
    void Add(const Rect& area, std::string_view text, const DebugTextStyle& style);
    // Draws and empties the queue; drops pictures not used this frame.
    void Draw(Graphics& graphics);

private:
    struct Request {
        Rect area;
        std::string key;
        std::size_t textLength;  // the key starts with the text
        DebugTextStyle style;
    };
    struct Picture {
        TexturePtr texture;
        bool used = false;
    };
    const Picture& PictureFor(const Request& request);

    std::vector<Request> requests_;
    std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace engine::ui
