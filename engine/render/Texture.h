#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Texture;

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
};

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
  Vector2 size() const { return Vector2{static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::string& name() const { return name_; }

  // A texture made from a render target can be drawn into (Graphics::PushTarget).
  bool isRenderTarget() const { return renderTarget_; }

  bool hasAlphaMask() const { return !alphaMask_.empty(); }
  // Alpha 0..1 at texture coordinates u, v (0..1, y-up: v = 0 is the bottom row), nearest pixel,
  // clamped to the edges. A texture without a kept mask reads as opaque (1).
  float AlphaAt(float u, float v) const;

  // For the render back end only.
  SDL_Texture* handle() const;

 private:
  friend class Renderer;
  friend class TextureCache;
  Texture(SDL_Texture* texture, std::weak_ptr<void> rendererAlive, int width, int height,
          std::string name, bool renderTarget);
  void SetAlphaMask(const Image& image);

  SDL_Texture* texture_ = nullptr;
  std::weak_ptr<void> rendererAlive_;
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  bool renderTarget_ = false;
  std::vector<std::uint8_t> alphaMask_;  // rows from the top, like Image
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
