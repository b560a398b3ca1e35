#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Liveness.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

enum class TextureFilter { Linear, Nearest };

struct TextureOptions {
    // Keeps a CPU copy of the alpha channel for Texture::AlphaAt (the interface's alpha hit-test).
    bool keepAlphaMask = false;
    TextureFilter filter = TextureFilter::Linear;
    // What the texture was made from, for log lines ("flags/fr.svg#blue@320x240").
    std::string name;
};

// A picture on the GPU (or in the software renderer's memory), owned through shared_ptr by whoever
// draws it; the TextureCache keeps one per source and pixel size. Textures belong to the Renderer
// that made them: one that outlives its renderer reads as an empty texture and draws nothing.
class Texture {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const {
        return Vector2{static_cast<float>(width_), static_cast<float>(height_)};
    }
    const std::string& name() const { return name_; }

    // A texture made from a render target can be drawn into (Graphics::PushTarget).
    bool isRenderTarget() const { return renderTarget_; }

    // Every pixel fully opaque (known for textures made from pixels): drawn untinted, it can be
    // copied without blending, which the software renderer does several times faster.
    bool opaque() const { return opaque_; }

    bool hasAlphaMask() const { return !alphaMask_.empty(); }
    // Alpha 0..1 at texture coordinates u, v (0..1, y-up: v = 0 is the bottom row), nearest pixel,
    // clamped to the edges. A texture without a kept mask reads as opaque (1).
    float AlphaAt(float u, float v) const;

    // For the render back end only.
    SDL_Texture* handle() const;
    // Names this texture's pixels for the whole run: no two textures share a serial, and a render
    // target's version goes up whenever it is drawn into. A frame that draws the same serials at
    // the same versions the same way shows the same picture.
    std::uint64_t serial() const { return serial_; }
    std::uint64_t version() const { return version_; }

private:
    friend class Renderer;
    friend class TextureCache;
    friend class Graphics;
    Texture(SDL_Texture* texture, LifeToken::Watch rendererAlive, int width, int height,
            std::string name, bool renderTarget);
    void SetAlphaMask(const Image& image);

    SDL_Texture* texture_ = nullptr;
    LifeToken::Watch rendererAlive_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    bool renderTarget_ = false;
    bool opaque_ = false;
    std::vector<std::uint8_t> alphaMask_;  // rows from the top, like Image
    // The same pixels with a constant tint multiplied in, made by Graphics once the texture has
    // been drawn with that tint a few times (a tint that animates never gets one). One texture
    // may hold a few, for the pictures drawn in several colours at once (a palette's buttons).
    struct Tinted {
        std::uint32_t tint = 0xffffffffu;  // RGBA bytes
        int draws = 0;
        std::uint64_t lastUse = 0;
        std::shared_ptr<Texture> picture;
    };
    mutable std::vector<Tinted> tinted_;
    std::uint64_t serial_ = 0;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture's pixels made ready on any thread (a worker drawing ahead): already in the order the
// renderer stores them, their opacity known and the alpha mask taken when asked, so that
// Renderer::CreateTexture on the main thread only copies them in. Moved, never copied.
class TexturePixels {
public:
    TexturePixels() = default;
    TexturePixels(Image image, bool keepAlphaMask);
    TexturePixels(TexturePixels&&) = default;
    TexturePixels& operator=(TexturePixels&&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * height_; }

private:
    friend class Renderer;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // the renderer's order, rows from the top
    bool opaque_ = false;
    std::vector<std::uint8_t> alphaMask_;
};

}  // namespace engine
