#include "engine/demo/DemoArt.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::demo {
namespace {

// The interface art is drawn for a 540-wide screen: one of its units is two canvas units.
constexpr float kCanvasUnitsPerArtUnit = 2;
// Images draw a sprite of 100 pixels per unit at one canvas unit per pixel.
constexpr float kImagePixelsPerUnit = 100;

std::string UiFile(std::string_view name) {
    return AssetRoot::Path(fmt::format("ui/{}.svg", name)).string();
}

}  // namespace

std::string FlagFile(std::string_view code) {
    return fmt::format("flags/{}.svg", code);
}

DemoArt::DemoArt(Renderer& renderer)
    : renderer_(renderer),
      canvasScale_(static_cast<float>(renderer.width()) / ui::kReferenceWidth *
                   renderer.pixelScale()),
      worldScale_(static_cast<float>(renderer.height()) / kViewHeight * renderer.pixelScale()),
      worldView_(WorldViewSize(static_cast<float>(renderer.width()),
                               static_cast<float>(renderer.height()))) {
    const std::string index = AssetRoot::Path("ui/ui.json").string();
    const FileContents file = ReadFile(index);
    const auto document = ParseJsonText(file.text);
    if (!document.is_object()) {
        Log::Error("{}: not readable as JSON; the demo's panels draw unsliced", index);
        return;
    }
    for (const auto& [name, entry] : document.items()) {
        const auto slice = entry.find("Slice");
        if (slice == entry.end() || !slice->is_array() || slice->size() != 4 ||
            !entry.value("Width", nlohmann::json()).is_number()) {
            continue;
        }
        // Listed as left, top, right, bottom.
        const auto at = [&](size_t i) {
            return (*slice)[i].is_number() ? (*slice)[i].get<float>() : 0;
        };
        slices_[name] = {{entry.value("Width", 0.0f), entry.value("Height", 0.0f)},
                         {at(0), at(3), at(2), at(1)}};
    }
}

PixelSize DemoArt::CanvasPixels(Vector2 size) const {
    return PixelsOf(size, canvasScale_);
}

Sprite DemoArt::Picture(std::string_view name, Vector2 size, bool keepAlpha) const {
    const PixelSize pixels = CanvasPixels(size);
    return Sprite::FromTexture(renderer_.textures().LoadSvg(
        UiFile(name), pixels.width, pixels.height, {.keepAlphaMask = keepAlpha}));
}

Sprite DemoArt::Sliced(std::string_view name) const {
    const auto found = slices_.find(name);
    if (found == slices_.end()) {
        Log::Error("demo art: ui/{}.svg has no slice border in ui.json", name);
        return Picture(name, {100, 100});
    }
    const Slice& slice = found->second;
    Sprite sprite = Picture(name, slice.size * kCanvasUnitsPerArtUnit);
    // Texture pixels per art unit, so that the border keeps its drawn size on the canvas.
    const float artScale = kCanvasUnitsPerArtUnit * canvasScale_;
    sprite.pixelsPerUnit = kImagePixelsPerUnit * canvasScale_;
    sprite.border = {slice.border.left * artScale, slice.border.bottom * artScale,
                     slice.border.right * artScale, slice.border.top * artScale};
    return sprite;
}

Sprite DemoArt::CanvasFlag(std::string_view code, Vector2 size) const {
    const PixelSize pixels = CanvasPixels(size);
    return Sprite::FromTexture(renderer_.textures().LoadSvg(
        AssetRoot::Path(FlagFile(code)).string(), pixels.width, pixels.height));
}

Sprite DemoArt::CanvasFlagLayer(std::string_view code, std::string_view ids, Vector2 size) const {
    const PixelSize pixels = CanvasPixels(size);
    return Sprite::FromTexture(
        renderer_.textures().LoadSvgElement(AssetRoot::Path(FlagFile(code)).string(), ids,
                                            pixels.width, pixels.height, {.keepAlphaMask = true}));
}

Sprite DemoArt::WorldPicture(std::string_view file, PixelSize pixels) const {
    return Sprite::FromTexture(
        renderer_.textures().LoadSvg(AssetRoot::Path(file).string(), pixels.width, pixels.height),
        worldScale_);
}

PixelSize DemoArt::WorldPixels(Vector2 size) const {
    return PixelsOf(size, worldScale_);
}

Sprite DemoArt::WorldBlock(Color color, Vector2 size) const {
    const PixelSize pixels = WorldPixels(size);
    Image block(pixels.width, pixels.height);
    const auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255));
    };
    const Rgba8 fill{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    for (int row = 0; row < block.height; ++row) {
        for (int x = 0; x < block.width; ++x) block.Set(x, row, fill);
    }
    const std::string key =
        fmt::format("demo/block {} {}x{}", color.ToHexRGBA(), pixels.width, pixels.height);
    return Sprite::FromTexture(renderer_.textures().FromPixels(key, block, {.name = key}),
                               worldScale_);
}

}  // namespace engine::demo
