#pragma once
// The merge game's pictures, drawn for the screen the scene is built on: round flag tokens cut
// from the shipped flags, the box, the holder, the lose zone, the merge burst and the combo words.
// Without a renderer (tests) every picture is an empty sprite.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

class MergeArt {
public:
    // `pixelsPerUnit`: screen pixels per world unit of the merge camera.
    MergeArt(std::filesystem::path assets, float pixelsPerUnit);

    // The flag of `iso` as a round token of `diameter` world units with a white rim; `focusX`
    // (0 left, 1 right) picks the part of a wide flag the circle shows.
    engine::Sprite FlagToken(std::string_view iso, float focusX, float diameter) const;
    // An SVG picture of `size` world units; `name` keys it in the texture cache.
    engine::Sprite Svg(const std::string& name, std::string_view svg, engine::Vector2 size) const;
    // A word in the game's bold font, outlined, `height` world units tall.
    engine::Sprite Word(std::string_view text, float height, engine::Color fill,
                        engine::Color outline) const;

    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::filesystem::path assets_;
    float pixelsPerUnit_;
};

}  // namespace game
