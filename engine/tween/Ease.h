#pragma once

// The standard easing curves. Evaluate(ease, t) maps the linear progress t in 0..1 to the eased
// progress: 0 at t = 0 and 1 at t = 1 for every curve, while Back and Elastic overshoot in
// between and Bounce and Elastic turn back. Ease::Unset stands for the default curve, OutQuad.

namespace engine {

// After Linear each family comes as In, Out, InOut, in that order (Ease.cpp counts on it).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
