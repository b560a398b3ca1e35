#pragma once

// Internal to the render back end (includes SDL): how Image pixels are handed to SDL.

#include <SDL.h>

#include "engine/render/Image.h"

namespace engine {

// RGBA bytes in memory order, whatever the machine's endianness: Image's layout.
inline constexpr Uint32 kImagePixelFormat = SDL_PIXELFORMAT_RGBA32;
// What textures, render targets and the off-screen screen hold: the order the software renderer
// blends fastest, and every renderer takes.
inline constexpr Uint32 kTexturePixelFormat = SDL_PIXELFORMAT_ARGB8888;

// A surface over the image's own pixels (no copy): free it before the image changes or dies.
inline SDL_Surface* WrapImage(const Image& image) {
    if (image.empty())
        return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                              image.width, image.height, 32, image.width * 4,
                                              kImagePixelFormat);
}

}  // namespace engine
