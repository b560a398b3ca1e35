#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// One parsed SVG document, rasterised on the CPU with librsvg; needs no Renderer, so tools, the
// flag builder and workers can use it. A document belongs to one thread at a time (librsvg handles
// are not shared across threads); separate documents may be used on separate threads at once.
class SvgDocument {
public:
    // Null, with a log line naming the file, when it cannot be read or parsed.
    static std::unique_ptr<SvgDocument> FromFile(const std::string& path);
    static std::unique_ptr<SvgDocument> FromText(std::string_view svg,
                                                 std::string name = "svg text");

    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;
    ~SvgDocument();

    const std::string& name() const { return name_; }
    // The document's own size in its user units (from width/height or the viewBox).
    float width() const { return width_; }
    float height() const { return height_; }
    bool HasElement(std::string_view id) const;  // "#id" or "id"

    // The whole document scaled to pixelWidth x pixelHeight, straight RGBA.
    std::optional<Image> Render(int pixelWidth, int pixelHeight) const;
    // Only the listed elements, each where it sits in the whole document, into one image of that
    // size. Ids may carry a leading '#'; an id the document lacks is logged and skipped.
    std::optional<Image> RenderElements(std::span<const std::string> ids, int pixelWidth,
                                        int pixelHeight) const;
    // Only the part `partWidth` x `partHeight` pixels from (left, top) of that image (a zoomed
    // view of it): the same pixels, without drawing the rest.
    std::optional<Image> RenderElementsPart(std::span<const std::string> ids, int pixelWidth,
                                            int pixelHeight, int left, int top, int partWidth,
                                            int partHeight) const;

private:
    struct Handle;
    SvgDocument(std::unique_ptr<Handle> handle, std::string name);
    std::optional<Image> Rasterise(std::span<const std::string> ids, int pixelWidth,
                                   int pixelHeight, int left, int top, int partWidth,
                                   int partHeight) const;

    std::unique_ptr<Handle> handle_;
    std::string name_;
    float width_ = 0;
    float height_ = 0;
};

// "#a, b  #c" -> {"#a", "#b", "#c"}: element lists as the cache and the flag data write them.
std::vector<std::string> SplitElementIds(std::string_view ids);

}  // namespace engine
