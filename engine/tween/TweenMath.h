#pragma once

// The curves behind the tweens that are not a plain blend of two values.

#include <cstddef>
#include <string_view>

namespace engine::tween {

// The offset of a punch, as a fraction of the punch, at progress t (0..1): it swings out to the
// full punch, then back and forth with a shrinking reach, and rests at 0 at both ends. About
// `vibrato` swings a second; elasticity 0 never goes past the resting value, 1 swings as far back
// as out.
float PunchOffset(float t, float durationSeconds, int vibrato, float elasticity);

// The number of code points of UTF-8 text, and its first `count` code points.
size_t Utf8Length(std::string_view text);
std::string_view Utf8Prefix(std::string_view text, size_t count);

}  // namespace engine::tween
