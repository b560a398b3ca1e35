#pragma once
// Frame-time measurement for `vexil --headless --bench SCREEN`: runs frames, times each one
// (update and render, inside the process) and reports the median, the 99th percentile and the
// worst frame.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct FrameTimes {
    int frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
};

// The figures of times already taken, in milliseconds.
FrameTimes FrameTimesOf(std::vector<double> ms);

inline constexpr int kBenchWarmupFrames = 30;

// Runs `warmup` untimed frames, then times `frames` calls of `frame`; ends early, with the
// frames timed so far, once `stop` (when given) says so.
FrameTimes MeasureFrames(const std::function<void()>& frame, int frames,
                         int warmup = kBenchWarmupFrames, const std::function<bool()>& stop = {});

// "bench SCREEN WxH frames=N median_ms=X p99_ms=Y worst_ms=Z"
std::string FormatBenchLine(const std::string& screen, int width, int height,
                            const FrameTimes& times);

}  // namespace engine
