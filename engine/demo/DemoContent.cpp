/*
 * Holds the data and the arithmetic that fix what is drawn and where: flag codes, list rows, view
 * size, pixel rounding and the flags' flight. DriftField draws each flag's random values once, and
 * PositionAt then computes a position from those and the time alone, so frames can be asked for in
 * any order and give the same answer.
 */
#include "engine/demo/DemoContent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/AssetRoot.h"
#include "engine/core/Random.h"

namespace engine::demo {
namespace {

constexpr std::array<std::string_view, 24> kFlagCodes = {
    "fr", "jp", "br", "se", "sc", "ca", "kr", "jm", "de", "it", "gr", "no",
    "ch", "za", "mx", "in", "dk", "fi", "ie", "pt", "tr", "cz", "bs", "tz",
};

constexpr std::array<ListRow, 20> kRows = {{
    {"France", "Paris"},        {"Japan", "Tokyo"},
    {"Brazil", "Brasília"},     {"Sweden", "Stockholm"},
    {"Seychelles", "Victoria"}, {"Canada", "Ottawa"},
    {"South Korea", "Seoul"},   {"Jamaica", "Kingston"},
    {"Germany", "Berlin"},      {"Italy", "Rome"},
    {"Greece", "Athens"},       {"Norway", "Oslo"},
    {"Mexico", "Mexico City"},  {"India", "New Delhi"},
    {"Denmark", "Copenhagen"},  {"Finland", "Helsinki"},
    {"Ireland", "Dublin"},      {"Portugal", "Lisbon"},
    {"Czechia", "Prague"},      {"Côte d'Ivoire", "Yamoussoukro"},
}};

// Above and below the view a flag may travel unseen before it wraps round.
constexpr float kWrapMargin = 0.5f;
// Changing the seed gives all flags another flight, so timings from before and after are no longer
// of the same picture.
constexpr unsigned kDriftSeed = 1080;

}  // namespace

Vector2 WorldViewSize(float width, float height) {
    return {height > 0 ? kViewHeight * width / height : kViewHeight, kViewHeight};
}

// The span points at a constant array, so it stays valid for the whole run.
std::span<const std::string_view> DriftingFlagCodes() {
    return kFlagCodes;
}

PixelSize PixelsOf(Vector2 size, float pixelsPerUnit) {
    const auto whole = [](float length) {
        // At least one pixel, so that a tiny size never asks for an empty picture: 0.2 pixels
        // becomes 1, and 49.6 becomes 50.
        return std::max(1, static_cast<int>(std::lround(length)));
    };
    return {whole(size.x * pixelsPerUnit), whole(size.y * pixelsPerUnit)};
}

DriftField::DriftField(int count, Vector2 viewSize) : viewSize_(viewSize) {
    // All flags draw from one sequence, so the order of the calls below matters: adding, removing
    // or swapping one changes the flight of every flag.
    RandomSource random(kDriftSeed);
    drifters_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Drifter drifter;
        drifter.start = {random.Range(-viewSize.x / 2, viewSize.x / 2),
                         random.Range(-viewSize.y / 2, viewSize.y / 2)};
        drifter.rise = random.Range(0.25f, 0.8f);
        drifter.swayAmplitude = random.Range(0.05f, 0.3f);
        drifter.swayRate = random.Range(0.6f, 1.6f);
        drifter.phase = random.Range(0.0f, 2 * Mathf::PI);
        drifters_.push_back(drifter);
    }
}

Vector2 DriftField::PositionAt(int index, float seconds) const {
    const Drifter& d = drifters_[static_cast<size_t>(index)];
    // The path is the view plus a margin at both ends, 19.2 + 1 = 20.2 units. The margin is more
    // than half a flag's height, so the jump from top to bottom happens out of sight.
    const float span = viewSize_.y + 2 * kWrapMargin;
    const float bottom = -viewSize_.y / 2 - kWrapMargin;
    // Measured from the bottom of the path, so that Repeat works on 0 to 20.2: a flag starting at
    // 9.5 and rising 0.5 a second is at 10.5 after two seconds, 20.6 above the bottom, and wraps
    // to 0.4 above it, at -9.7.
    const float y = bottom + Mathf::Repeat(d.start.y - bottom + d.rise * seconds, span);
    const float x = d.start.x + d.swayAmplitude * std::sin(d.phase + d.swayRate * seconds);
    return {x, y};
}

std::span<const ListRow> ListRows() {
    return kRows;
}

// The index counts from 0 and is not checked, so it must be below the number of rows. The printed
// number counts from 1 and is padded to two digits: index 0 gives "01  France  Paris".
std::string PlainRowText(int index) {
    const ListRow& row = kRows[static_cast<size_t>(index)];
    return fmt::format("{:02}  {}  {}", index + 1, row.country, row.capital);
}

// The weight is part of the file name, so only weights that have a file under fonts/ can be
// opened.
std::string DemoFont(std::string_view weight) {
    return AssetRoot::Path(fmt::format("fonts/Fredoka-{}.ttf", weight)).string();
}

}  // namespace engine::demo
