#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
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
    const FileContents file = ReadFile(path);
    if (!file.ok()) {
        Log::Error("image: cannot read {}: {}", path, file.error);
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(
        SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), /*freesrc=*/1);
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
    // Encoded into memory first and written through the file writer, whose every write is
    // checked: SDL's own file writer reports a full disk as success.
    std::string png;
    SDL_RWops* out = SDL_AllocRW();
    if (out) {
        out->type = SDL_RWOPS_UNKNOWN;
        out->hidden.unknown.data1 = &png;
        out->size = [](SDL_RWops*) -> Sint64 { return -1; };
        out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
        };
        out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            static_cast<std::string*>(rw->hidden.unknown.data1)
                ->append(static_cast<const char*>(data), size * count);
            return count;
        };
        out->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
    }
    SDL_Surface* surface = WrapImage(*this);
    bool encoded = false;
    if (surface && out) {
        encoded = IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
    } else if (out) {
        SDL_FreeRW(out);
    }
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Error("image: cannot write {}: {}", path, empty() ? "no pixels" : SDL_GetError());
        return false;
    }
    if (IoStatus written = ReplaceFile(path, png); !written.ok()) {
        Log::Error("image: {}", written.error);
        return false;
    }
    return true;
}

}  // namespace engine
