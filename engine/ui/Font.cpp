#include "engine/ui/Font.h"

#include <filesystem>
#include <system_error>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace engine::ui {
namespace {

// The length in bytes of the UTF-8 sequence starting with `lead`, and its code point.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, Uint32& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if ((lead >= 0x80 && lead < 0xC0) || at + length > text.size()) {
        codePoint = 0xFFFD;  // a stray or cut sequence: one replacement character per byte
        return 1;
    }
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    return length;
}

int StyleFlags(const FaceKey& face) {
    return (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

FontFamily::FontFamily(std::vector<std::string> chain)
    : chain_(std::move(chain)), unreadable_(chain_.size(), false), bytes_(chain_.size()) {}

FontFamily::~FontFamily() {
    for (auto& [key, font] : faces_) TTF_CloseFont(font);
}

TTF_Font* FontFamily::Face(std::size_t fontIndex, const FaceKey& face) {
    if (unreadable_[fontIndex])
        return nullptr;
    auto key = std::make_pair(fontIndex, face);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second;
    // The file is read once, through the one file reader; each size's face reads from it.
    std::string& bytes = bytes_[fontIndex];
    if (bytes.empty()) {
        FileContents file = ReadFile(chain_[fontIndex]);
        if (!file.ok()) {
            Log::Error("Font {} could not be opened ({}); using the next font", chain_[fontIndex],
                       file.error);
            unreadable_[fontIndex] = true;
            return nullptr;
        }
        bytes = std::move(file.text);
    }
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                       /*freesrc=*/1, std::max(face.pixelSize, 1));
    if (!font) {
        Log::Error("Font {} could not be opened ({}); using the next font", chain_[fontIndex],
                   TTF_GetError());
        unreadable_[fontIndex] = true;
        return nullptr;
    }
    TTF_SetFontStyle(font, StyleFlags(face));
    faces_.emplace(key, font);
    return font;
}

const std::vector<FontFamily::Segment>& FontFamily::Split(const FaceKey& face,
                                                          std::string_view text) {
    segments_.clear();
    TTF_Font* primary = nullptr;
    for (std::size_t i = 0; i < chain_.size() && !primary; ++i) primary = Face(i, face);
    if (!primary)
        return segments_;
    std::size_t at = 0;
    while (at < text.size()) {
        Uint32 codePoint = 0;
        std::size_t length = DecodeUtf8(text, at, codePoint);
        TTF_Font* font = primary;
        if (!TTF_GlyphIsProvided32(primary, codePoint)) {
            for (std::size_t i = 0; i < chain_.size(); ++i) {
                TTF_Font* candidate = Face(i, face);
                if (candidate && TTF_GlyphIsProvided32(candidate, codePoint)) {
                    font = candidate;
                    break;
                }
            }
        }
        if (!segments_.empty() && segments_.back().font == font) {
            Segment& last = segments_.back();
            last.text = std::string_view(last.text.data(), last.text.size() + length);
        } else {
            segments_.push_back(Segment{font, text.substr(at, length)});
        }
        at += length;
    }
    return segments_;
}

std::vector<char32_t> FontFamily::MissingGlyphs(const FaceKey& face, std::string_view text) {
    std::vector<char32_t> missing;
    std::size_t at = 0;
    while (at < text.size()) {
        Uint32 codePoint = 0;
        at += DecodeUtf8(text, at, codePoint);
        if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0))
            continue;
        bool drawn = false;
        for (std::size_t i = 0; i < chain_.size() && !drawn; ++i) {
            TTF_Font* font = Face(i, face);
            drawn = font && TTF_GlyphIsProvided32(font, codePoint);
        }
        if (!drawn && std::find(missing.begin(), missing.end(), codePoint) == missing.end())
            missing.push_back(codePoint);
    }
    return missing;
}

const char* FontFamily::Terminated(std::string_view text) {
    scratch_.assign(text);
    return scratch_.c_str();
}

FaceMetrics FontFamily::Metrics(const FaceKey& face) {
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        if (TTF_Font* font = Face(i, face)) {
            return {static_cast<float>(TTF_FontAscent(font)),
                    static_cast<float>(-TTF_FontDescent(font)),
                    static_cast<float>(TTF_FontLineSkip(font))};
        }
    }
    return {};
}

float FontFamily::Width(const FaceKey& face, std::string_view text) {
    int total = 0;
    for (const Segment& segment : Split(face, text)) {
        int width = 0;
        if (TTF_SizeUTF8(segment.font, Terminated(segment.text), &width, nullptr) == 0) {
            total += width;
        }
    }
    return static_cast<float>(total);
}

std::size_t FontFamily::Fit(const FaceKey& face, std::string_view text, float maxWidth) {
    std::size_t bytes = 0;
    int room = static_cast<int>(std::floor(std::max(maxWidth, 0.0f)));
    for (const Segment& segment : Split(face, text)) {
        int extent = 0;
        int count = 0;  // characters, not bytes
        TTF_MeasureUTF8(segment.font, Terminated(segment.text), room, &extent, &count);
        std::size_t fitted = 0;
        for (int c = 0; c < count && fitted < segment.text.size(); ++c) {
            Uint32 ignored = 0;
            fitted += DecodeUtf8(segment.text, fitted, ignored);
        }
        bytes += fitted;
        room -= extent;
        if (fitted < segment.text.size())
            break;
    }
    if (bytes == 0 && !text.empty()) {
        Uint32 ignored = 0;
        bytes = DecodeUtf8(text, 0, ignored);
    }
    return bytes;
}

void FontFamily::Draw(const FaceKey& face, std::string_view text, Color color, engine::Image& image,
                      float x, float baseline) {
    float pen = x;
    const SDL_Color white{255, 255, 255, 255};
    for (const Segment& segment : Split(face, text)) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(segment.font, Terminated(segment.text), white);
        if (!glyphs)
            continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb)
            continue;
        int left = static_cast<int>(std::lround(pen));
        int top = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(segment.font);
        for (int row = 0; row < argb->h; ++row) {
            int y = top + row;
            if (y < 0 || y >= image.height)
                continue;
            const auto* source = reinterpret_cast<const Uint32*>(
                static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
            for (int column = 0; column < argb->w; ++column) {
                int px = left + column;
                float coverage = static_cast<float>(source[column] >> 24) / 255.0f;
                if (px < 0 || px >= image.width || coverage <= 0)
                    continue;
                // Straight-alpha "over": text drawn on an empty picture keeps its own colour.
                Rgba8 under = image.At(px, y);
                float srcA = coverage * color.a;
                float dstA = static_cast<float>(under.a) / 255.0f;
                float outA = srcA + dstA * (1 - srcA);
                auto mix = [&](float src, std::uint8_t dst) {
                    float d = static_cast<float>(dst) / 255.0f;
                    return ToByte((src * srcA + d * dstA * (1 - srcA)) / outA);
                };
                image.Set(px, y,
                          {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
                           ToByte(outA)});
            }
        }
        pen += static_cast<float>(argb->w);
        SDL_FreeSurface(argb);
    }
}

FontLibrary::FontLibrary() {
    initialised_ = TTF_Init() == 0;
    if (!initialised_)
        Log::Error("SDL_ttf could not start ({}): texts draw nothing", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    families_.clear();
    if (initialised_)
        TTF_Quit();
}

namespace {

// The game's display font has Latin letters only: Cyrillic (and any other letter it lacks) comes
// from the Noto Sans bundled beside it, in the same weight, so a bold title stays bold.
std::string SameWeightFallback(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string stem = file.stem().string();
    if (stem.rfind("NotoSans", 0) == 0)
        return {};
    const bool bold = stem.find("Bold") != std::string::npos ||
                      stem.find("Medium") != std::string::npos ||
                      stem.find("Black") != std::string::npos;
    const std::filesystem::path fallback =
        file.parent_path() / (bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
    std::error_code error;
    return std::filesystem::is_regular_file(fallback, error) ? fallback.string() : std::string();
}

}  // namespace

FontLibrary& FontLibrary::Current() {
    World* world = World::Current();
    if (FontLibrary* library = world->GetService<FontLibrary>())
        return *library;
    return *world->EmplaceService<FontLibrary>();
}

FontFamily& FontLibrary::Family(const std::string& path) {
    const std::string& key = path.empty() ? std::string(kDefaultFontPath) : path;
    if (auto it = families_.find(key); it != families_.end())
        return *it->second;
    std::vector<std::string> chain{key};
    if (const std::string fallback = SameWeightFallback(key); !fallback.empty())
        chain.push_back(fallback);
    if (key != kDefaultFontPath)
        chain.emplace_back(kDefaultFontPath);
    return *families_.emplace(key, std::make_unique<FontFamily>(std::move(chain))).first->second;
}

engine::Image RenderTextBlock(const TextBlock& block, std::span<const LayoutRun> runs,
                              FontFamily& family) {
    engine::Image image(static_cast<int>(std::ceil(block.width)),
                        static_cast<int>(std::ceil(block.height)));
    if (image.empty())
        return image;
    for (const PlacedLine& line : block.lines) {
        for (const PlacedPiece& piece : line.pieces) {
            const LayoutRun& run = runs[piece.run];
            family.Draw(run.face, piece.text, run.color, image, piece.x, line.baseline);
        }
    }
    return image;
}

}  // namespace engine::ui
