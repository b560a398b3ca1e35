// Frame time of the software renderer on a typical busy screen: 300 textured sprites through the
// world renderers and 20 cached text lines drawn as the interface draws them, at 540 x 960 and at
// 1080 x 1920 (pictures and text rasterised at twice the size, as the game does on a screen of
// twice the pixels). The same draws in a bare SDL loop give the floor to compare with.
//
// Each benchmark reports the median and 99th percentile of its frames in milliseconds.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Svg.h"
namespace engine {
namespace {

constexpr int kSprites = 300;
constexpr int kTexts = 20;
constexpr float kSpritePoints = 64;

// A round badge with a transparent surround, so every sprite pixel blends.
std::string BadgeSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
      <circle cx="32" cy="32" r="30" fill="#0055A4"/>
      <rect x="12" y="24" width="40" height="16" fill="#FFFFFF" fill-opacity="0.8"/>
    </svg>)";
}

std::string TextSvg(int line) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" height=\"28\">"
           "<text x=\"2\" y=\"21\" font-family=\"Noto Sans\" font-size=\"20\" fill=\"#FFFFFF\">"
           "Line " +
           std::to_string(line) + ": Côte d'Ivoire, Yamoussoukro</text></svg>";
}

Image Rasterise(const std::string& svg, float scale) {
    auto document = SvgDocument::FromText(svg, "bench");
    return *document->Render(static_cast<int>(document->width() * scale),
                             static_cast<int>(document->height() * scale));
}

// Where things go on a screen of size points: the same layout for both loops.
struct Layout {
    std::vector<Vector2> sprites;  // centres, y-up
    std::vector<Vector2> texts;    // bottom-left corners, y-up

    Layout(float width, float height) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, width), y(0, height);
        for (int i = 0; i < kSprites; ++i) sprites.push_back({x(random), y(random)});
        for (int i = 0; i < kTexts; ++i) texts.push_back({20, height - 60 - i * 40.0f});
    }
};

using bench::FrameTimes;

// The engine: a World with the headless Renderer, sprites as SpriteRenderers seen by a camera of
// one world unit per 64 points, text lines drawn by an interface-priority hook.
void EngineFrame(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    const int width = static_cast<int>(540 * scale), height = static_cast<int>(960 * scale);
    Log::SetStderrEnabled(false);
    {
        World world;
        Renderer& renderer = Renderer::Install(world, Renderer::CreateHeadless(width, height));
        auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(height / kSpritePoints / scale / 2);
        camera->transform()->SetPosition(
            {width / 2 / (kSpritePoints * scale), height / 2 / (kSpritePoints * scale), -10});

        const Layout layout(static_cast<float>(width), static_cast<float>(height));
        const Sprite badge = Sprite::FromTexture(
            renderer.CreateTexture(Rasterise(BadgeSvg(), scale)), kSpritePoints * scale);
        for (Vector2 centre : layout.sprites) {
            auto* sprite = GameObject::Create("badge")->AddComponent<SpriteRenderer>();
            sprite->SetSprite(badge);
            sprite->transform()->SetPosition(
                {centre.x / (kSpritePoints * scale), centre.y / (kSpritePoints * scale), 0});
        }
        std::vector<TexturePtr> texts;
        for (int i = 0; i < kTexts; ++i) {
            texts.push_back(renderer.CreateTexture(Rasterise(TextSvg(i), scale)));
        }
        world.AddHook(FramePhase::Render, Renderer::kInterfacePriority, [&] {
            for (int i = 0; i < kTexts; ++i) {
                const Vector2 at = layout.texts[i];
                renderer.graphics().DrawTexture(
                    *texts[i], Rect{at.x, at.y, texts[i]->size().x, texts[i]->size().y},
                    Color::white);
            }
        });

        FrameTimes times;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            world.Step(1 / 60.0f);
            times.Add(std::chrono::steady_clock::now() - start);
        }
        times.Report(state);
    }
    Log::SetStderrEnabled(true);
}

// The same pictures and places straight through SDL's software renderer.
void BareSdlFrame(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    const int width = static_cast<int>(540 * scale), height = static_cast<int>(960 * scale);
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    auto texture = [&](const Image& image) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    const Layout layout(static_cast<float>(width), static_cast<float>(height));
    const Image badgeImage = Rasterise(BadgeSvg(), scale);
    SDL_Texture* badge = texture(badgeImage);
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_FRect> textRects;
    for (int i = 0; i < kTexts; ++i) {
        const Image image = Rasterise(TextSvg(i), scale);
        texts.push_back(texture(image));
        const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
        textRects.push_back({layout.texts[i].x, height - layout.texts[i].y - h, w, h});
    }
    const float side = static_cast<float>(badgeImage.width);

    FrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        for (Vector2 centre : layout.sprites) {
            const SDL_FRect to{centre.x - side / 2, height - centre.y - side / 2, side, side};
            SDL_RenderCopyF(renderer, badge, nullptr, &to);
        }
        for (int i = 0; i < kTexts; ++i)
            SDL_RenderCopyF(renderer, texts[i], nullptr, &textRects[i]);
        SDL_RenderPresent(renderer);
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);

    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    SDL_DestroyTexture(badge);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

BENCHMARK(EngineFrame)->ArgName("scale")->Arg(1)->Arg(2)->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
