/*
 * Computes the swing curve of a punch, and counts or cuts UTF-8 text by code point instead of by
 * byte; nothing is kept between calls.
 */
#include "engine/tween/TweenMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::tween {

float PunchOffset(float t, float durationSeconds, int vibrato, float elasticity) {
    t = Mathf::Clamp01(t);
    // At least two, so that there is a point between the ends and swings - 1 is never 0 as a
    // divisor.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * durationSeconds));
    // The resting points between swings: 0 at both ends, and the reach in between shrinks
    // linearly from the full punch, every other one on the far side.
    auto reach = [&](int point) -> float {
        if (point <= 0 || point >= swings) {
            return 0;
        }
        // With 5 swings and elasticity 1, points 1 to 4 reach 1, -0.75, 0.5 and -0.25.
        const float decay = static_cast<float>(swings - point) / static_cast<float>(swings - 1);
        return point % 2 == 1 ? decay : -elasticity * decay;
    };
    const float at = t * static_cast<float>(swings);
    // At t = 1 this stays on the last swing with `within` at 1, which lands on 0.
    const int point = std::min(static_cast<int>(at), swings - 1);
    const float within = at - static_cast<float>(point);
    const float smooth = (1 - std::cos(within * Mathf::PI)) / 2;
    return Mathf::LerpUnclamped(reach(point), reach(point + 1), smooth);
}

namespace {
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t Utf8Length(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t end = 0;
    // Stops at the lead byte after `count` code points, so none is split: "Côte" with count 2
    // gives 3 bytes. Shorter text comes back whole.
    for (size_t started = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && started++ == count) {
            break;
        }
    }
    return text.substr(0, end);
}

}  // namespace engine::tween
