#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One pixel of 8-bit straight (not premultiplied) RGBA.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// Pixels on the CPU: straight RGBA, 4 bytes a pixel, rows from the top as in image files
// (everything drawn on screen is y-up; only this buffer runs top to bottom). Made by the SVG
// rasteriser, PNG decoding, text rendering or a read-back of the screen; turned into a Texture by
// Renderer::CreateTexture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int width, int height);  // transparent black

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int rowFromTop) const;
    void Set(int x, int rowFromTop, Rgba8 pixel);

    // PNG files; nullopt or false with a log line naming the file when it fails.
    static std::optional<Image> LoadPng(const std::string& path);
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
