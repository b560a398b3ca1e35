#pragma once
// What the demo scene and the bare SDL loop both draw: the drifting flags, the camera they are
// seen through and the rows of the scroll list. Kept in one place so the two frame benchmarks
// compare the same pictures at the same places.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::demo {

// The world camera sits at the origin and shows this many world units from top to bottom: a
// hundred reference pixels a unit on the 1080 x 1920 layout.
inline constexpr float kViewHeight = 19.2f;
inline constexpr Color kSky{0.33f, 0.72f, 0.96f, 1};
// The world units the camera shows on a screen of that many points.
Vector2 WorldViewSize(float width, float height);

inline constexpr int kDriftingFlagCount = 300;
inline constexpr Vector2 kDriftingFlagSize{0.5f, 0.375f};  // world units
// Faded, so they read as a pattern behind the cards rather than clutter.
inline constexpr float kDriftingFlagAlpha = 0.6f;
// Codes of assets/flags/*.svg the drifting flags take in turn.
std::span<const std::string_view> DriftingFlagCodes();

struct PixelSize {
    int width = 0;
    int height = 0;
};
// The whole pixels (at least one) that cover `size` units at `pixelsPerUnit`. A picture made at
// that size and drawn at that scale is copied unscaled.
PixelSize PixelsOf(Vector2 size, float pixelsPerUnit);

// The flags rise slowly and sway, each at its own pace, wrapping round from the top of the view
// to below its bottom. Seeded once, so every run and both loops see the same flight.
class DriftField {
public:
    DriftField(int count, Vector2 viewSize);

    int count() const { return static_cast<int>(drifters_.size()); }
    // World position of flag `index` (centre) after `seconds`.
    Vector2 PositionAt(int index, float seconds) const;

private:
    struct Drifter {
        Vector2 start;
        float rise;  // units per second
        float swayAmplitude;
        float swayRate;  // radians per second
        float phase;
    };

    std::vector<Drifter> drifters_;
    Vector2 viewSize_;
};

// The scroll list: its viewport in reference canvas units (x from the left, y from the top) and
// the rows it holds.
struct ListLayout {
    static constexpr Rect kViewport{60, 970, 440, 370};
    static constexpr float kRowHeight = 64;
    static constexpr float kRowInset = 20;  // of the text from the viewport's left edge
    static constexpr int kFontSize = 34;
};
struct ListRow {
    std::string_view country;
    std::string_view capital;
};
std::span<const ListRow> ListRows();
// "07  Ghana  Accra", as the bare loop draws it; the demo colours the parts.
std::string PlainRowText(int index);

// The font the demo's labels use.
std::string DemoFont(std::string_view weight = "SemiBold");

}  // namespace engine::demo
