#pragma once
// The frame times a benchmark collects, one per timed frame in milliseconds, and the counters
// every frame benchmark reports from them: median_ms, p99_ms and worst_ms.
//
//   bench::FrameTimes times;
//   for (auto _ : state) times.Time([&] { world.Step(kFrame); });
//   times.Report(state);

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    static double Ms(Clock::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    }

    void Add(Clock::duration duration) { ms_.push_back(Ms(duration)); }
    template <class Work>
    void Time(Work&& work) {
        const auto start = Clock::now();
        work();
        Add(Clock::now() - start);
    }
    size_t size() const { return ms_.size(); }

    void Report(benchmark::State& state) {
        if (ms_.empty()) {
            return;
        }
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
        state.counters["worst_ms"] = ms_.back();
    }

private:
    std::vector<double> ms_;
};

}  // namespace bench
