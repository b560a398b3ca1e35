#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// How one stretch of a text is drawn. Unset fields take the Text component's own values, so a
// colour or size change of the component still reaches the untagged parts.
struct TextStyle {
    std::optional<Color> color;
    std::optional<float> size;  // in canvas units, like Text::fontSize
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits a text with markup into runs of one style each. Understood tags, nestable:
//   <color=#RRGGBB> <color=#RRGGBBAA> ... </color>, <size=N> ... </size>, <b> ... </b>,
//   <i> ... </i>.
// A tag left open lasts to the end of the text ("score \n <size=36>12" draws the number large).
// Anything else in angle brackets - an unknown tag, a bad value, a closing tag with nothing open,
// a '<' never closed - is kept as plain text, so a typo shows up on screen instead of eating text.
// Adjacent runs of equal style are merged; an empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine::ui
