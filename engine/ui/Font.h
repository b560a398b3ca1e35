#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/TextLayout.h"

struct _TTF_Font;

namespace engine::ui {

// The font used when a text names none, and for characters its own font lacks.
inline constexpr const char* kDefaultFontPath =
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// One font file and its fallbacks at every pixel size and style asked for. Each character is
// drawn with the first font of the chain that has a glyph for it (the primary one when none has),
// so a name with a letter the game's font lacks still reads. Faces are opened on first use and
// kept until the library goes. Owned by the FontLibrary.
class FontFamily : public TextMeasurer {
public:
    explicit FontFamily(std::vector<std::string> chain);
    ~FontFamily() override;
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    FaceMetrics Metrics(const FaceKey& face) override;
    float Width(const FaceKey& face, std::string_view text) override;
    std::size_t Fit(const FaceKey& face, std::string_view text, float maxWidth) override;

    // The characters of `text` that no font of the chain has a glyph for (line breaks and
    // other control characters aside), each once, in order.
    std::vector<char32_t> MissingGlyphs(const FaceKey& face, std::string_view text);

    // Draws one line of text in `color` into `image`: left edge at x, baseline at `baseline`
    // pixels from the image's top. Blends over what is there; clipped to the image.
    void Draw(const FaceKey& face, std::string_view text, Color color, engine::Image& image,
              float x, float baseline);

private:
    // A stretch of text that one font of the chain draws.
    struct Segment {
        _TTF_Font* font;
        std::string_view text;
    };
    _TTF_Font* Face(std::size_t fontIndex, const FaceKey& face);
    // Splits text by the font that draws each character; reuses segments_.
    const std::vector<Segment>& Split(const FaceKey& face, std::string_view text);
    const char* Terminated(std::string_view text);

    std::vector<std::string> chain_;
    std::vector<bool> unreadable_;    // per chain entry: failed to open once, logged, skipped
    std::vector<std::string> bytes_;  // per chain entry: the file, which its open faces read
    std::map<std::pair<std::size_t, FaceKey>, _TTF_Font*> faces_;
    std::vector<Segment> segments_;
    std::string scratch_;
};

// Every font family in use, a service of the World (made on first use by Current()). Holds
// SDL_ttf open for as long as it lives.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The current world's library; made and registered when the world has none.
    static FontLibrary& Current();

    // The family of a font file (the default font when path is empty): the file, then the
    // Noto Sans of the same weight beside it (NotoSans-Bold.ttf for a bold or semi-bold face,
    // NotoSans-Regular.ttf otherwise) when there is one, then the default font.
    FontFamily& Family(const std::string& path);

private:
    bool initialised_ = false;
    std::map<std::string, std::unique_ptr<FontFamily>, std::less<>> families_;
};

// Draws a laid-out block into a transparent picture of the block's size (rounded up). Runs are
// the ones the block was laid out from.
engine::Image RenderTextBlock(const TextBlock& block, std::span<const LayoutRun> runs,
                              FontFamily& family);

}  // namespace engine::ui
