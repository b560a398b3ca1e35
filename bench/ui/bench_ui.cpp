// Frame time of a busy interface screen with the software renderer at 540 x 960: a canvas laid
// out for 1080 x 1920, a background, 20 icons, 20 buttons with sliced frames and 20 text lines
// with rich-text tags, stepped through the whole frame (event system ray-cast, layout, drawing).
//
//   UiFrame/cached         the texts stay as they are: their pictures are reused
//   UiFrame/retyped        every text changes every frame: each is laid out and rendered again
//   BareSdlFrame           the same pictures copied straight through SDL, for the floor
//
// Each benchmark reports the median and 99th percentile of its frames in milliseconds.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
namespace engine::ui {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kRows = 20;

using bench::FrameTimes;

std::string Line(int row, int frame) {
    return "Flag " + std::to_string(row + 1) + ": <color=#FFB931>Côte d'Ivoire</color> <size=30>" +
           std::to_string(frame) + "</size>";
}

// A round icon and a framed button face, drawn in code so the benchmark needs no files.
engine::Image Disc(int size) {
    engine::Image image(size, size);
    float r = size / 2.0f;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = row + 0.5f - r;
            if (dx * dx + dy * dy < r * r)
                image.Set(x, row, {0, 85, 164, 255});
        }
    return image;
}
engine::Image Frame(int size, int border) {
    engine::Image image(size, size);
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            bool edge = x < border || row < border || x >= size - border || row >= size - border;
            image.Set(x, row, edge ? Rgba8{255, 255, 255, 255} : Rgba8{255, 255, 255, 200});
        }
    return image;
}

void UiFrame(benchmark::State& state) {
    const bool retype = state.range(0) != 0;
    Log::SetStderrEnabled(false);
    {
        World world;
        Renderer& renderer = Renderer::Install(world, Renderer::CreateHeadless(kWidth, kHeight));
        InputSystem::Install(world).SetScreenSize(kWidth, kHeight);
        GameObject* root = GameObject::CreateUI("canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();

        auto element = [&](const char* name, Transform* parent, Rect rect) {
            GameObject* object = GameObject::CreateUI(name, parent);
            RectTransform* t = object->rectTransform();
            t->SetAnchors({0, 0}, {0, 0});
            t->SetPivot({0, 0});
            t->SetAnchoredPosition(rect.min());
            t->SetSizeDelta(rect.size());
            return object;
        };
        element("background", root->transform(), {0, 0, 1080, 1920})
            ->AddComponent<Image>()
            ->SetColor(Color{0.19f, 0.3f, 0.47f, 1});
        Sprite disc = Sprite::FromTexture(renderer.CreateTexture(Disc(64)));
        Sprite frame = Sprite::FromTexture(renderer.CreateTexture(Frame(48, 12)));
        frame.border = {12, 12, 12, 12};
        std::vector<Text*> texts;
        for (int row = 0; row < kRows; ++row) {
            float y = 1920 - 120 - row * 90.0f;
            element("icon", root->transform(), {40, y, 64, 64})
                ->AddComponent<Image>()
                ->SetSprite(disc);
            GameObject* button = element("button", root->transform(), {760, y - 8, 280, 80});
            auto* face = button->AddComponent<Image>();
            face->SetSprite(frame);
            face->SetType(ImageType::Sliced);
            button->AddComponent<Button>();
            auto* text =
                element("label", root->transform(), {130, y - 10, 620, 84})->AddComponent<Text>();
            text->SetFontSize(36);
            text->SetText(Line(row, 0));
            texts.push_back(text);
        }
        world.Step(1 / 60.0f);

        FrameTimes times;
        int frameNumber = 0;
        for (auto _ : state) {
            ++frameNumber;
            if (retype) {
                for (int row = 0; row < kRows; ++row) texts[row]->SetText(Line(row, frameNumber));
            }
            const auto start = std::chrono::steady_clock::now();
            world.Step(1 / 60.0f);
            times.Add(std::chrono::steady_clock::now() - start);
        }
        times.Report(state);
    }
    Log::SetStderrEnabled(true);
}

// The pictures the interface drew, copied straight through SDL's software renderer.
void BareSdlFrame(benchmark::State& state) {
    // Text pictures of the same size, made once without the interface.
    FontLibrary fonts;
    FontFamily& family = fonts.Family({});
    std::vector<engine::Image> lines;
    for (int row = 0; row < kRows; ++row) {
        std::string text = "Flag " + std::to_string(row + 1) + ": Côte d'Ivoire 0";
        LayoutRun run{text, FaceKey{18}, Color::white};
        lines.push_back(RenderTextBlock(LayoutText({&run, 1}, {}, family), {&run, 1}, family));
    }
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    auto texture = [&](const engine::Image& image) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    SDL_Texture* disc = texture(Disc(32));
    SDL_Texture* frame = texture(Frame(48, 12));
    std::vector<SDL_Texture*> texts;
    for (const engine::Image& line : lines) texts.push_back(texture(line));

    FrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 48, 76, 120, 255);
        SDL_RenderFillRect(renderer, nullptr);
        for (int row = 0; row < kRows; ++row) {
            float top = 60 + row * 45.0f;
            SDL_FRect icon{20, top, 32, 32};
            SDL_RenderCopyF(renderer, disc, nullptr, &icon);
            // A sliced frame is nine copies.
            for (int part = 0; part < 9; ++part) {
                SDL_Rect from{(part % 3) * 16, (part / 3) * 16, 16, 16};
                SDL_FRect to{380.0f + (part % 3) * 46, top + (part / 3) * 13, 46, 13};
                SDL_RenderCopyF(renderer, frame, &from, &to);
            }
            SDL_FRect line{65, top, float(lines[row].width), float(lines[row].height)};
            SDL_RenderCopyF(renderer, texts[row], nullptr, &line);
        }
        SDL_RenderPresent(renderer);
        times.Add(std::chrono::steady_clock::now() - start);
    }
    times.Report(state);

    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    SDL_DestroyTexture(frame);
    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

BENCHMARK(UiFrame)->ArgName("retyped")->Arg(0)->Arg(1)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlFrame)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::ui

BENCHMARK_MAIN();
