#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SdlImage.h"

namespace engine {

TexturePixels::TexturePixels(Image image, bool keepAlphaMask)
    : width_(image.width), height_(image.height) {
    if (image.empty() || image.pixels.size() != pixelCount() * 4) {
        width_ = height_ = 0;
        return;
    }
    opaque_ = true;
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
        if (image.pixels[alpha] != 255) {
            opaque_ = false;
            break;
        }
    }
    if (keepAlphaMask) {
        alphaMask_.resize(pixelCount());
        for (std::size_t i = 0; i < alphaMask_.size(); ++i) alphaMask_[i] = image.pixels[i * 4 + 3];
    }
    // In place, as native-endian 0xAARRGGBB words (SDL_ConvertPixels would do it too, but is not
    // documented to work in place).
    static_assert(kTexturePixelFormat == SDL_PIXELFORMAT_ARGB8888);
    std::uint8_t* p = image.pixels.data();
    for (std::size_t i = 0; i < pixelCount(); ++i, p += 4) {
        const std::uint32_t word =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        std::memcpy(p, &word, 4);
    }
    pixels_ = std::move(image.pixels);
}

Texture::Texture(SDL_Texture* texture, LifeToken::Watch rendererAlive, int width, int height,
                 std::string name, bool renderTarget)
    : texture_(texture),
      rendererAlive_(std::move(rendererAlive)),
      width_(width),
      height_(height),
      name_(std::move(name)),
      renderTarget_(renderTarget) {
    static std::uint64_t nextSerial = 1;  // main thread only, like every texture
    serial_ = nextSerial++;
}

Texture::~Texture() {
    // SDL frees every texture with its renderer; freeing one again afterwards would be a double
    // free.
    if (rendererAlive_)
        SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::handle() const {
    return rendererAlive_ ? texture_ : nullptr;
}

void Texture::SetAlphaMask(const Image& image) {
    alphaMask_.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < alphaMask_.size(); ++i) alphaMask_[i] = image.pixels[i * 4 + 3];
}

float Texture::AlphaAt(float u, float v) const {
    if (alphaMask_.empty())
        return 1.0f;
    const int x = std::clamp(static_cast<int>(std::floor(u * width_)), 0, width_ - 1);
    const int yUp = std::clamp(static_cast<int>(std::floor(v * height_)), 0, height_ - 1);
    const int row = height_ - 1 - yUp;
    return alphaMask_[static_cast<std::size_t>(row) * width_ + x] / 255.0f;
}

}  // namespace engine
