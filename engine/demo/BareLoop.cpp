#include "engine/demo/BareLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/app/AssetRoot.h"
#include "engine/core/StartupClock.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoContent.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Svg.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::demo {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// The demo's list scrolls from top to bottom and back in this many seconds each way.
constexpr float kListSweepSeconds = 7;
constexpr SDL_Color kInk{59, 74, 107, 255};

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(value * 255));
}

class BareLoop {
public:
    explicit BareLoop(WindowSize size)
        : width_(size.width),
          height_(size.height),
          worldScale_(static_cast<float>(size.height) / kViewHeight),
          canvasScale_(static_cast<float>(size.width) / ui::kReferenceWidth),
          field_(kDriftingFlagCount,
                 WorldViewSize(static_cast<float>(size.width), static_cast<float>(size.height))) {}

    ~BareLoop() {
        for (SDL_Texture* texture : flags_) SDL_DestroyTexture(texture);
        for (const Line& line : lines_) SDL_DestroyTexture(line.texture);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (screen_)
            SDL_FreeSurface(screen_);
        if (ttfStarted_)
            TTF_Quit();
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    bool Start() {
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = screen_ ? SDL_CreateSoftwareRenderer(screen_) : nullptr;
        if (!renderer_) {
            std::cerr << "vexil: the bare loop has no software renderer: " << SDL_GetError()
                      << "\n";
            return false;
        }
        flagPixels_ = PixelsOf(kDriftingFlagSize, worldScale_);
        for (std::string_view code : DriftingFlagCodes()) {
            auto document = SvgDocument::FromFile(AssetRoot::Path(FlagFile(code)).string());
            const auto image =
                document ? document->Render(flagPixels_.width, flagPixels_.height) : std::nullopt;
            flags_.push_back(image ? TextureOf(*image, kDriftingFlagAlpha) : nullptr);
        }
        ttfStarted_ = TTF_Init() == 0;
        const int fontPixels = static_cast<int>(std::lround(ListLayout::kFontSize * canvasScale_));
        TTF_Font* font = ttfStarted_ ? TTF_OpenFont(DemoFont().c_str(), fontPixels) : nullptr;
        if (!font) {
            std::cerr << "vexil: the bare loop draws no text: " << TTF_GetError() << "\n";
            return true;
        }
        for (int i = 0; i < static_cast<int>(ListRows().size()); ++i) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, PlainRowText(i).c_str(), kInk);
            if (!surface)
                continue;
            lines_.push_back(
                {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
        return true;
    }

    void Frame() {
        const float now = static_cast<float>(frame_++) * kFrameSeconds;
        SDL_SetRenderDrawColor(renderer_, Channel(kSky.r), Channel(kSky.g), Channel(kSky.b), 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < field_.count(); ++i) {
            SDL_Texture* flag = flags_[static_cast<size_t>(i) % flags_.size()];
            const Vector2 at = field_.PositionAt(i, now) * worldScale_;
            const SDL_Rect to{
                static_cast<int>(std::lround(width_ / 2.0f + at.x - flagPixels_.width / 2.0f)),
                static_cast<int>(std::lround(height_ / 2.0f - at.y - flagPixels_.height / 2.0f)),
                flagPixels_.width, flagPixels_.height};
            SDL_RenderCopy(renderer_, flag, nullptr, &to);
        }
        DrawList(now);
        SDL_RenderPresent(renderer_);
        StartupClock::FirstFrameShown();
    }

private:
    struct Line {
        SDL_Texture* texture;
        int width, height;
    };

    // The fastest copy SDL's software renderer has: the screen's own pixel order, and the
    // constant alpha multiplied into the pixels rather than modulated at every copy.
    SDL_Texture* TextureOf(const Image& image, float alpha) {
        Image faded = image;
        for (std::size_t a = 3; a < faded.pixels.size(); a += 4) {
            faded.pixels[a] = static_cast<std::uint8_t>(std::lround(faded.pixels[a] * alpha));
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        std::vector<std::uint8_t> native(faded.pixels.size());
        SDL_ConvertPixels(image.width, image.height, kImagePixelFormat, faded.pixels.data(),
                          image.width * 4, SDL_PIXELFORMAT_ARGB8888, native.data(),
                          image.width * 4);
        SDL_UpdateTexture(texture, nullptr, native.data(), image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // The lines inside the list's viewport, scrolled as the demo scrolls them.
    void DrawList(float now) {
        const Rect& view = ListLayout::kViewport;
        const auto pixels = [&](float units) {
            return static_cast<int>(std::lround(units * canvasScale_));
        };
        const SDL_Rect clip{pixels(view.x), pixels(view.y), pixels(view.width),
                            pixels(view.height)};
        const float hidden =
            ListLayout::kRowHeight * static_cast<float>(ListRows().size()) - view.height;
        const float scrolled =
            hidden * (0.5f - 0.5f * std::cos(Mathf::PI * now / kListSweepSeconds));
        SDL_RenderSetClipRect(renderer_, &clip);
        for (size_t i = 0; i < lines_.size(); ++i) {
            const float rowTop = view.y + static_cast<float>(i) * ListLayout::kRowHeight - scrolled;
            const SDL_Rect to{pixels(view.x + ListLayout::kRowInset),
                              pixels(rowTop + ListLayout::kRowHeight / 2) - lines_[i].height / 2,
                              lines_[i].width, lines_[i].height};
            SDL_RenderCopy(renderer_, lines_[i].texture, nullptr, &to);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    int width_, height_;
    float worldScale_;   // pixels per world unit
    float canvasScale_;  // pixels per reference canvas unit
    DriftField field_;
    PixelSize flagPixels_;
    SDL_Surface* screen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> flags_;
    std::vector<Line> lines_;
    bool ttfStarted_ = false;
    int frame_ = 0;
};

}  // namespace

std::function<void()> StartBareLoop(WindowSize size) {
    auto loop = std::make_shared<BareLoop>(size);
    if (!loop->Start())
        return {};
    return [loop] { loop->Frame(); };
}

}  // namespace engine::demo
