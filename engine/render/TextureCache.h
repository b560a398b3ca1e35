#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Renderer;
class SvgDocument;

// Loads textures once: PNG files, whole SVG documents and SVG elements in place, each rasterised at
// the exact pixel size asked for, keyed by (source, element ids, pixel size). Owned by the
// Renderer (Renderer::textures()); main thread only. A file that cannot be read gives a 1x1
// transparent texture and an error line, so a missing picture never stops the game.
class TextureCache {
public:
    explicit TextureCache(Renderer& renderer);
    ~TextureCache();

    TexturePtr LoadPng(const std::string& path, const TextureOptions& options = {});
    // The whole document scaled to pixelWidth x pixelHeight.
    TexturePtr LoadSvg(const std::string& path, int pixelWidth, int pixelHeight,
                       const TextureOptions& options = {});
    // Elements by id ("#blue" or "blue"; several separated by commas or spaces), each drawn where
    // it sits in the whole document's viewport, all into one texture of the given size.
    TexturePtr LoadSvgElement(const std::string& path, std::string_view ids, int pixelWidth,
                              int pixelHeight, const TextureOptions& options = {});
    // A texture from pixels made elsewhere, cached under key (the same key gives the first
    // texture).
    TexturePtr FromPixels(const std::string& key, const Image& image,
                          const TextureOptions& options = {});

    // Whether LoadSvg with these arguments would find its texture made, rasterising nothing (an
    // alpha mask asked for included).
    bool HasSvg(const std::string& path, int pixelWidth, int pixelHeight,
                const TextureOptions& options = {}) const;
    // Gives LoadSvg(path, pixelWidth, pixelHeight) the document already rasterised elsewhere (a
    // worker drawing ahead), so that it makes the texture without rasterising; the texture made
    // before stays when there is one.
    // The pixels come ready for the texture (TexturePixels, made with the alpha mask when the
    // options keep one).
    TexturePtr AdoptSvg(const std::string& path, int pixelWidth, int pixelHeight,
                        TexturePixels pixels, const TextureOptions& options = {});

    // Drops the cache's own references (textures still in use stay alive with their users).
    void Clear();
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        bool missing = false;  // the stand-in for a source that could not be read
    };

    template <class Decode>
    TexturePtr Load(const std::string& key, const TextureOptions& options, Decode decode);
    // Parsed once per file whose elements are drawn; null if unreadable.
    SvgDocument* Document(const std::string& path);

    Renderer& renderer_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::map<std::string, std::unique_ptr<SvgDocument>, std::less<>> documents_;
};

}  // namespace engine
