/*
 * Turns linear progress into eased progress. Evaluate splits the enum value into a family and one
 * of three variants by division and remainder, so Ease and Family must list the families in the
 * same order. Only in-curves are written out, in In; the out and in-out variants are made by
 * mirroring and halving them.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// The curves after Linear come in families of three (In, Out, InOut), in this order.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

// Elastic is family 7, so InElastic must lie 7 * 3 = 21 places after InSine. This and the next
// check pin two places in the list; two families swapped before Elastic would still pass.
static_assert(static_cast<int>(Ease::InElastic) - static_cast<int>(Ease::InSine) ==
              3 * static_cast<int>(Family::Elastic));
static_assert(static_cast<int>(Ease::InOutBounce) - static_cast<int>(Ease::InSine) ==
              3 * static_cast<int>(Family::Bounce) + 2);

constexpr float kBackOvershoot = 1.70158f;
// The in-out curves of Back and Elastic are not just the in-curve mirrored: the usual curves
// overshoot further and swing slower there.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four parabolas that meet at height 1. At t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-curve of a family; `inOut` picks the parameters of its in-out variant.
float In(Family family, float t, bool inOut) {
    switch (family) {
        case Family::Sine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start is set to
            // exactly 0.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Family::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: {
            if (t <= 0 || t >= 1) {
                return t <= 0 ? 0 : 1;
            }
            const float period = inOut ? kInOutElasticPeriod : kElasticPeriod;
            const float shift = period / 4;
            return -std::pow(2.0f, 10 * (t - 1)) *
                   std::sin((t - 1 - shift) * 2 * Mathf::PI / period);
        }
        case Family::Back: {
            const float s = inOut ? kInOutBackOvershoot : kBackOvershoot;
            return t * t * ((s + 1) * t - s);
        }
        case Family::Bounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    if (ease == Ease::Unset) {
        ease = kDefaultEase;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    // OutQuad lies 4 places after InSine: 4 / 3 = 1 is Quad and 4 % 3 = 1 is Out. At t = 0.25 it
    // gives 1 - 0.75^2 = 0.4375.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t, false);
        case 1:
            return 1 - In(family, 1 - t, false);
        default:
            // Each half runs the in-curve at double speed and half height, the second one
            // mirrored. Both give 0.5 at t = 0.5, so they join without a jump.
            return t < 0.5f ? In(family, 2 * t, true) / 2 : 1 - In(family, 2 - 2 * t, true) / 2;
    }
}

}  // namespace engine
