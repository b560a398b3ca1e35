#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlImage.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

Renderer& Renderer::Install(World& world, std::unique_ptr<Renderer> renderer) {
    // The hooks look the renderer up each frame, so replacing it later needs no new hooks.
    const bool hooked = world.GetService<Renderer>() != nullptr;
    Renderer& installed = *world.SetService(std::move(renderer));
    if (!hooked) {
        auto with = [&world](void (Renderer::*step)()) {
            return [&world, step] {
                if (Renderer* r = world.GetService<Renderer>()) {
                    (r->*step)();
                }
            };
        };
        world.AddHook(FramePhase::Render, kBeginFramePriority, with(&Renderer::BeginWorldFrame));
        world.AddHook(FramePhase::Render, kWorldPriority, with(&Renderer::DrawWorld));
        world.AddHook(FramePhase::Render, kEndFramePriority, with(&Renderer::EndFrame));
    }
    return installed;
}

Renderer* Renderer::Current() {
    World* world = World::Current();
    return world ? world->GetService<Renderer>() : nullptr;
}

std::unique_ptr<Renderer> Renderer::CreateWindow(std::string_view title, int width, int height,
                                                 bool vsync, bool fitDisplay) {
    std::unique_ptr<Renderer> r(new Renderer());
    // SDL holds the screensaver off for as long as video runs; a game in a window lets it run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("render: no video: {}", SDL_GetError());
        return nullptr;
    }
    r->videoInitialised_ = true;
    // With no display SDL quietly picks a driver that draws nowhere; a window nobody can see is
    // an error unless that driver was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        const char* display = std::getenv("DISPLAY");
        Log::Error("render: no display to open a window on (DISPLAY is {})",
                   display && *display ? fmt::format("'{}', which cannot be opened", display)
                                       : std::string("not set"));
        return nullptr;
    }
    SDL_EnableScreenSaver();
    CanvasArea place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    if (SDL_Rect usable{}; fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        place = FitWindow({usable.x, usable.y, usable.w, usable.h}, width, height);
        width = place.width;
        height = place.height;
    }
    r->window_ = SDL_CreateWindow(std::string(title).c_str(), place.x, place.y, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Log::Error("render: cannot open a {}x{} window: {}", width, height, SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) {
        Log::Warn("render: no accelerated renderer ({}); using the software renderer",
                  SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::Error("render: no renderer at all: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer_, &info);
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info("render: window {}x{} with the {} renderer", width, height, info.name);
    r->Start();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->software_ = true;
    if (!r->MakeSurface(width, height))
        return nullptr;
    r->Start();
    return r;
}

bool Renderer::MakeSurface(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("render: headless size {}x{} is not drawable", width, height);
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTexturePixelFormat);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error("render: no off-screen renderer of {}x{}: {}", width, height, SDL_GetError());
        return false;
    }
    return true;
}

void Renderer::Start() {
    graphics_ = std::make_unique<Graphics>(renderer_);
    graphics_->makeTarget_ = [this](int width, int height, std::string name) {
        return CreateRenderTarget(width, height, std::move(name));
    };
    textures_ = std::make_unique<TextureCache>(*this);
    RefreshOutputSize();
}

Renderer::~Renderer() {
    // Textures first (the cache and anyone still holding one), while the renderer is alive.
    textures_.reset();
    graphics_.reset();
    alive_.End();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInitialised_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::SetCanvasAspect(float widestAspect, Color barColor) {
    canvasAspect_ = widestAspect;
    barColor_ = barColor;
    width_ = -1;  // refit now
    RefreshOutputSize();
}

void Renderer::SetMinimumWindowSize(int width, int height) {
    if (window_) {
        SDL_SetWindowMinimumSize(window_, width, height);
    }
}

void Renderer::SetWindowIcon(const Image& icon) {
    if (!window_ || icon.empty()) {
        return;
    }
    if (SDL_Surface* surface = WrapImage(icon)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void Renderer::HideWindow() {
    if (window_) {
        SDL_HideWindow(window_);
        SDL_PumpEvents();  // so that the window system sees it go now
    }
}

void Renderer::ToggleFullscreen() {
    if (!window_) {
        return;
    }
    const bool leaving = fullscreen();
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warn("render: cannot {} full screen: {}", leaving ? "leave" : "enter", SDL_GetError());
        return;
    }
    if (leaving) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
    Log::Info("render: {}", leaving ? "back in a window" : "full screen");
}

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Renderer::RefreshOutputSize() {
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    int width = pixelWidth, height = pixelHeight;
    if (window_) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    const CanvasArea canvas = FitCanvas(width, height, canvasAspect_);
    if (canvas.width == width_ && canvas.height == height_ && canvas == canvas_ &&
        pixelWidth == output_.width && pixelHeight == output_.height) {
        return;
    }
    output_ = {0, 0, pixelWidth, pixelHeight};
    sizeChanged_ = true;
    canvas_ = canvas;
    width_ = canvas.width;
    height_ = canvas.height;
    const float scale =
        width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f;
    const auto toPixels = [scale](int points) {
        return static_cast<int>(std::lround(points * scale));
    };
    pixelCanvas_ = {toPixels(canvas.x), toPixels(canvas.y), toPixels(canvas.width),
                    toPixels(canvas.height)};
    pixelWidth_ = pixelCanvas_.width;
    pixelHeight_ = pixelCanvas_.height;
    graphics_->SetScreen(canvas_, scale);
}

float Renderer::pixelScale() const {
    return width_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(width_) : 1.0f;
}

void Renderer::BeginFrame(Color clearColor) {
    RefreshOutputSize();
    // SDL puts the viewport back to the whole window when the window changes size (full screen
    // and back): the canvas's is checked every frame.
    graphics_->KeepScreenViewport();
    if (skipUnchanged_) {
        graphics_->BeginRecording();
    }
    // A clear fills the whole window, bars included; the canvas is then painted over.
    const bool barred =
        pixelCanvas_.width != output_.width || pixelCanvas_.height != output_.height;
    graphics_->Clear(barred ? barColor_ : clearColor);
    if (barred) {
        graphics_->FillRect(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)},
                            clearColor, BlendMode::None);
    }
}

void Renderer::BeginWorldFrame() {
    const Camera* camera = Camera::main();
    BeginFrame(camera ? camera->backgroundColor() : Color::black);
}

void Renderer::DrawWorld() {
    if (worldCovered_) {
        for (WorldRenderer* r : detail::EnabledWorldRenderers()) {
            if (r->cachesSubtree())
                r->WhileCovered();
        }
        return;
    }
    if (const Camera* camera = Camera::main()) {
        DrawWorldRenderers(graphics(), camera->view());
    }
}

const std::vector<WorldRenderer*>& Renderer::WorldRenderersInOrder(const Transform* subtree) {
    const auto& enabled = detail::EnabledWorldRenderers();
    caches_.clear();
    if (!subtree) {
        for (WorldRenderer* r : enabled) {
            if (r->cachesSubtree())
                caches_.push_back(r->transform());
        }
    }
    auto wanted = [&](WorldRenderer* r) {
        const Transform* t = r->transform();
        if (subtree) {
            return !r->cachesSubtree() && t->IsChildOf(subtree);
        }
        return r->cachesSubtree() ||
               std::none_of(caches_.begin(), caches_.end(),
                            [t](const Transform* c) { return t->IsChildOf(c); });
    };
    // A cache draws its subtree from inside the world pass: it needs a list of its own.
    std::vector<DrawItem>& order = subtree ? subtreeOrder_ : drawOrder_;
    order.clear();
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        WorldRenderer* r = enabled[i];
        if (wanted(r)) {
            order.push_back(
                {r->sortingLayer(), r->sortingOrder(), r->transform()->position().z, i, r});
        }
    }
    std::sort(order.begin(), order.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.z != b.z)
            return a.z > b.z;
        return a.age < b.age;
    });
    std::vector<WorldRenderer*>& renderers = subtree ? subtreeInOrder_ : inOrder_;
    renderers.clear();
    for (const DrawItem& item : order) renderers.push_back(item.renderer);
    return renderers;
}

void Renderer::DrawWorldRenderers(Graphics& graphics, const CameraView& view,
                                  const Transform* subtree) {
    for (WorldRenderer* r : WorldRenderersInOrder(subtree)) {
        r->Draw(graphics, view);
    }
}

void Renderer::EndFrame() {
    if (graphics_->recording()) {
        // Shown again now and then anyway, in case the window system lost the picture.
        constexpr std::uint64_t kRefreshMilliseconds = 1000;
        const std::uint64_t now = SDL_GetTicks64();
        lastFrameChanged_ = graphics_->recordedHash() != presentedHash_ || sizeChanged_;
        if (!lastFrameChanged_ && pendingScreenshot_.empty() &&
            now - presentedAt_ < kRefreshMilliseconds) {
            // Nothing reached the screen: the frame's figures are its render targets' alone.
            graphics_->DiscardRecording();
            lastFrameStats_ = graphics_->stats_;
            graphics_->stats_ = {};
            return;
        }
        presentedHash_ = graphics_->recordedHash();
        presentedAt_ = now;
        sizeChanged_ = false;
        graphics_->Replay();
    }
    if (!pendingScreenshot_.empty()) {
        ReadWholeFrame().SavePng(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(renderer_);
    // The world's very first frame, before its first scene is built, shows nothing yet.
    if (graphics_->stats_.drawCalls > 0)
        StartupClock::FirstFrameShown();
    lastFrameStats_ = graphics_->stats_;
    graphics_->stats_ = {};
}

TexturePtr Renderer::CreateTexture(const Image& image, const TextureOptions& options) {
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("render: texture {} has no pixels ({}x{})", options.name, image.width,
                   image.height);
        return nullptr;
    }
    // Stored as the screen stores its pixels, converted once here: a copy in another order would
    // swap the channels of every pixel every time it is drawn.
    return CreateTexture(TexturePixels(image, options.keepAlphaMask), options);
}

TexturePtr Renderer::CreateTexture(TexturePixels pixels, const TextureOptions& options) {
    if (pixels.empty()) {
        Log::Error("render: texture {} has no pixels", options.name);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, kTexturePixelFormat, SDL_TEXTUREACCESS_STATIC, pixels.width(), pixels.height());
    if (texture &&
        SDL_UpdateTexture(texture, nullptr, pixels.pixels_.data(), pixels.width() * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        Log::Error("render: cannot make texture {}: {}", options.name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, options.filter == TextureFilter::Nearest
                                         ? SDL_ScaleModeNearest
                                         : SDL_ScaleModeLinear);
    TexturePtr out(
        new Texture(texture, alive_.watch(), pixels.width(), pixels.height(), options.name, false));
    out->opaque_ = pixels.opaque_;
    out->alphaMask_ = std::move(pixels.alphaMask_);
    return out;
}

TexturePtr Renderer::CreateRenderTarget(int width, int height, std::string name) {
    SDL_Texture* texture = width > 0 && height > 0
                               ? SDL_CreateTexture(renderer_, kTexturePixelFormat,
                                                   SDL_TEXTUREACCESS_TARGET, width, height)
                               : nullptr;
    if (!texture) {
        Log::Error("render: cannot make render target {} of {}x{}: {}", name, width, height,
                   SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TexturePtr out(new Texture(texture, alive_.watch(), width, height, std::move(name), true));
    graphics_->PushTarget(*out);
    graphics_->Clear(Color{0, 0, 0, 0});
    graphics_->PopTarget();
    return out;
}

bool Renderer::Screenshot(const std::string& path) {
    if (!headless()) {
        pendingScreenshot_ = path;
        return true;
    }
    return ReadWholeFrame().SavePng(path);
}

Image Renderer::ReadWholeFrame() {
    if (graphics_->currentTarget() != nullptr) {
        return ReadPixels();
    }
    // Reading goes through the viewport: widen it to the window for the picture.
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    Image image(output_.width, output_.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, kImagePixelFormat, image.pixels.data(),
                             image.width * 4) != 0) {
        Log::Error("render: cannot read the frame back: {}", SDL_GetError());
    }
    graphics_->Bind(graphics_->state());
    return image;
}

Image Renderer::ReadPixels() const {
    const Texture* target = graphics_->currentTarget();
    Image image(target ? target->width() : pixelWidth_, target ? target->height() : pixelHeight_);
    if (SDL_RenderReadPixels(renderer_, nullptr, kImagePixelFormat, image.pixels.data(),
                             image.width * 4) != 0) {
        Log::Error("render: cannot read the frame back: {}", SDL_GetError());
    }
    return image;
}

Rgba8 Renderer::ReadPixel(int x, int y) const {
    const Texture* target = graphics_->currentTarget();
    const int width = target ? target->width() : pixelWidth_;
    const int height = target ? target->height() : pixelHeight_;
    Rgba8 pixel;
    // SDL reads in the target's own pixels, not the viewport's.
    const CanvasArea origin = target ? CanvasArea{} : pixelCanvas_;
    const SDL_Rect one{origin.x + x, origin.y + height - 1 - y, 1, 1};
    if (x < 0 || y < 0 || x >= width || y >= height ||
        SDL_RenderReadPixels(renderer_, &one, kImagePixelFormat, &pixel, 4) != 0) {
        Log::Error("render: no pixel at ({}, {})", x, y);
        return {};
    }
    return pixel;
}

}  // namespace engine
