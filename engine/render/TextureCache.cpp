#include "engine/render/TextureCache.h"

#include <fmt/format.h>

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"

namespace engine {

namespace {

std::string SvgKey(const std::string& path, int pixelWidth, int pixelHeight) {
    return fmt::format("svg:{}@{}x{}", path, pixelWidth, pixelHeight);
}

}  // namespace

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() = default;

TexturePtr TextureCache::LoadPng(const std::string& path, const TextureOptions& options) {
    return Load("png:" + path, options, [&] { return Image::LoadPng(path); });
}

TexturePtr TextureCache::LoadSvg(const std::string& path, int pixelWidth, int pixelHeight,
                                 const TextureOptions& options) {
    return Load(SvgKey(path, pixelWidth, pixelHeight), options, [&]() -> std::optional<Image> {
        // A document drawn whole is parsed for this picture and let go (every flag of the map
        // and the collection is one): only those whose elements are drawn one by one are kept.
        if (const auto kept = documents_.find(path); kept != documents_.end()) {
            return kept->second ? kept->second->Render(pixelWidth, pixelHeight) : std::nullopt;
        }
        const std::unique_ptr<SvgDocument> document = SvgDocument::FromFile(path);
        if (!document)
            return std::nullopt;
        return document->Render(pixelWidth, pixelHeight);
    });
}

TexturePtr TextureCache::LoadSvgElement(const std::string& path, std::string_view ids,
                                        int pixelWidth, int pixelHeight,
                                        const TextureOptions& options) {
    const std::vector<std::string> elements = SplitElementIds(ids);
    return Load(
        fmt::format("svg:{}{}@{}x{}", path, fmt::join(elements, ","), pixelWidth, pixelHeight),
        options, [&]() -> std::optional<Image> {
            SvgDocument* document = Document(path);
            if (!document)
                return std::nullopt;
            return document->RenderElements(elements, pixelWidth, pixelHeight);
        });
}

TexturePtr TextureCache::FromPixels(const std::string& key, const Image& image,
                                    const TextureOptions& options) {
    return Load("pixels:" + key, options, [&] { return std::optional<Image>(image); });
}

bool TextureCache::HasSvg(const std::string& path, int pixelWidth, int pixelHeight,
                          const TextureOptions& options) const {
    const auto it = textures_.find(SvgKey(path, pixelWidth, pixelHeight));
    return it != textures_.end() &&
           (!options.keepAlphaMask || it->second.missing || it->second.texture->hasAlphaMask());
}

TexturePtr TextureCache::AdoptSvg(const std::string& path, int pixelWidth, int pixelHeight,
                                  TexturePixels pixels, const TextureOptions& options) {
    const std::string key = SvgKey(path, pixelWidth, pixelHeight);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        Entry& entry = it->second;
        if (options.keepAlphaMask && !entry.missing && !entry.texture->hasAlphaMask()) {
            if (TexturePtr made = renderer_.CreateTexture(std::move(pixels), options))
                entry.texture->alphaMask_ = std::move(made->alphaMask_);
        }
        return entry.texture;
    }
    TextureOptions named = options;
    if (named.name.empty())
        named.name = key;
    TexturePtr texture = renderer_.CreateTexture(std::move(pixels), named);
    if (!texture) {
        return LoadSvg(path, pixelWidth, pixelHeight, options);  // says why, or stands in
    }
    return textures_.emplace(key, Entry{std::move(texture), false}).first->second.texture;
}

void TextureCache::Clear() {
    textures_.clear();
    documents_.clear();
}

template <class Decode>
TexturePtr TextureCache::Load(const std::string& key, const TextureOptions& options,
                              Decode decode) {
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        Entry& entry = it->second;
        // A texture first loaded without its alpha mask gets one in place, so users keep sharing
        // it.
        if (options.keepAlphaMask && !entry.missing && !entry.texture->hasAlphaMask()) {
            if (std::optional<Image> image = decode())
                entry.texture->SetAlphaMask(*image);
        }
        return entry.texture;
    }
    TextureOptions named = options;
    if (named.name.empty())
        named.name = key;
    std::optional<Image> image = decode();
    // The decoded pixels become the texture's in place, not a copy of them.
    Entry entry{image ? renderer_.CreateTexture(
                            TexturePixels(std::move(*image), named.keepAlphaMask), named)
                      : nullptr,
                false};
    if (!entry.texture) {
        // The decoder has logged why. A transparent stand-in is cached too, so a missing file is
        // reported once rather than every frame it is asked for.
        entry.texture = renderer_.CreateTexture(Image(1, 1), {.name = "missing " + key});
        entry.missing = true;
    }
    return textures_.emplace(key, std::move(entry)).first->second.texture;
}

SvgDocument* TextureCache::Document(const std::string& path) {
    auto it = documents_.find(path);
    if (it == documents_.end())
        it = documents_.emplace(path, SvgDocument::FromFile(path)).first;
    return it->second.get();
}

}  // namespace engine
