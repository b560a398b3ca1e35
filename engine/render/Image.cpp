#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"

namespace engine {

Image::Image(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4,
             0) {}

Rgba8 Image::At(int x, int rowFromTop) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(rowFromTop) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int rowFromTop, Rgba8 pixel) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(rowFromTop) * width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, kImagePixelFormat, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("image: cannot read {}: {}", path, IMG_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * image.width * 4,
                    source + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    SDL_Surface* surface = WrapImage(*this);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        Log::Error("image: cannot write {}: {}", path, empty() ? "no pixels" : SDL_GetError());
    return ok;
}

}  // namespace engine
