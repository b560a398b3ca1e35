#include "engine/app/FrameBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace engine {

FrameTimes MeasureFrames(const std::function<void()>& frame, int frames, int warmup,
                         const std::function<bool()>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto stopped = [&] { return stop && stop(); };
    for (int i = 0; i < warmup && !stopped(); ++i) frame();
    // Grown as the run goes: a huge frame count must not claim its memory up front.
    std::vector<double> times;
    times.reserve(static_cast<size_t>(std::clamp(frames, 0, 4096)));
    for (int i = 0; i < frames && !stopped(); ++i) {
        const auto start = Clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return FrameTimesOf(std::move(times));
}

FrameTimes FrameTimesOf(std::vector<double> times) {
    FrameTimes result;
    result.frames = static_cast<int>(times.size());
    if (times.empty())
        return result;
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        const size_t index =
            static_cast<size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    result.medianMs = at(0.5);
    result.p99Ms = at(0.99);
    result.worstMs = times.back();
    return result;
}

std::string FormatBenchLine(const std::string& screen, int width, int height,
                            const FrameTimes& times) {
    return fmt::format("bench {} {}x{} frames={} median_ms={:.3f} p99_ms={:.3f} worst_ms={:.3f}",
                       screen, width, height, times.frames, times.medianMs, times.p99Ms,
                       times.worstMs);
}

}  // namespace engine
