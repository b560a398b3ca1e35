#pragma once

// Solid colours as the flag builder compares them: 8-bit RGB parsed from SVG paint text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flags {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// "#rgb", "#rrggbb", "rgb(r, g, b)" and CSS colour names, in any case and with surrounding
// blanks. Anything else ("none", "url(#g)", "currentColor", a typo) is not a solid colour.
std::optional<Rgb> ParseColour(std::string_view text);

std::string Hex(Rgb colour);  // "#rrggbb", lower case

// Euclidean distance in RGB; 0 to about 441.7.
double Distance(Rgb a, Rgb b);

}  // namespace flags
