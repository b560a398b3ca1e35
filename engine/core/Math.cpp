/*
 * Computes the longer vector, colour, polygon and scalar helpers. The 2D and 3D vectors share one
 * template for normalizing and one for stepping, and their clamped Lerp limits t before handing
 * over to the unclamped form. The angle and ping-pong helpers are built on Repeat, so its wrapping
 * rules decide their results at the edges. No state is kept between calls.
 */
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr float kTinyLength = 1e-5f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

template <class V>
V Normalized(V v) {
    // Dividing by a length near zero would blow rounding noise up into a direction, so 1e-5 or
    // less gives the zero vector.
    const float length = v.magnitude();
    return length > kTinyLength ? v / length : V{};
}

template <class V>
V MoveTowardsOf(V current, V target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Returning the target itself makes the last step land exactly. The zero test matters for a
    // negative step, where equal points would otherwise reach the division below. From (0, 0) to
    // (3, 4) with step 1 the distance is 5 and the result (0.6, 0.8).
    if (distance <= maxDistanceDelta || distance == 0) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

int ToByte(float channel) {
    // Clamping first keeps the result to two hex digits; 0.5 gives 127.5, which rounds to 128,
    // "80".
    return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255));
}

}  // namespace

Vector2 Vector2::normalized() const {
    return Normalized(*this);
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector3 Vector3::normalized() const {
    return Normalized(*this);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Color Color::FromHex(std::string_view hex, bool* ok) {
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    int bytes[4] = {0, 0, 0, 255};
    bool valid = hex.size() == 6 || hex.size() == 8;
    // The size is even here, so i + 1 stays in range. A bad digit ends the loop, and whatever it
    // left in bytes is dropped for white. Six digits leave alpha at 255.
    for (size_t i = 0; valid && i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        valid = high >= 0 && low >= 0;
        bytes[i / 2] = high * 16 + low;
    }
    if (ok) {
        *ok = valid;
    }
    if (!valid) {
        return white;
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::string Color::ToHex() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRGBA() const {
    return ToHex() + fmt::format("{:02X}", ToByte(a));
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

float SignedArea(std::span<const Vector2> polygon) {
    float twice = 0;
    // The modulo joins the last corner back to the first. The unit square taken anticlockwise from
    // (0, 0) sums 0 + 1 + 1 + 0 = 2, so its area is 1. An empty span gives 0.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

float Mathf::InverseLerp(float a, float b, float v) {
    return a == b ? 0 : Clamp01((v - a) / (b - a));
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

bool Mathf::Approximately(float a, float b) {
    // Relative for large values, absolute below 1: the tolerance is 0.001 at 1000 but stays 1e-6
    // near zero.
    const float scale = std::max({std::abs(a), std::abs(b), 1.0f});
    return std::abs(a - b) <= 1e-6f * scale;
}

float Mathf::Repeat(float t, float length) {
    if (length <= 0) {
        return 0;
    }
    // Floor makes negatives wrap upwards: -30 over 360 gives 330. The clamp catches rounding that
    // lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With length 3, t = 4 stays 4 within the period of 6, then folds back to 3 - 1 = 2.
    return length - std::abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, then -20. An exact
    // half turn stays +180.
    float delta = Repeat(target - current, 360);
    if (delta > 180) {
        delta -= 360;
    }
    return delta;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

}  // namespace engine
