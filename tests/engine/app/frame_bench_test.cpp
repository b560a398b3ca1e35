#include "engine/app/FrameBench.h"

#include <gtest/gtest.h>

TEST(FrameBench, ReportsMedianAndNinetyNinthPercentileOfTheTimedFrames) {
    int calls = 0;
    const engine::FrameTimes times = engine::MeasureFrames([&] { ++calls; }, 200, 10);
    EXPECT_EQ(calls, 210);
    EXPECT_EQ(times.frames, 200);
    EXPECT_LE(times.medianMs, times.p99Ms);
    EXPECT_LE(times.p99Ms, times.worstMs);
    EXPECT_EQ(engine::FormatBenchLine("demo", 540, 960, {100, 1.5, 2.25, 3}),
              "bench demo 540x960 frames=100 median_ms=1.500 p99_ms=2.250 worst_ms=3.000");
}

// A stop request ends the run at the next frame, and a huge frame count claims nothing up front.
TEST(FrameBench, AStopEndsTheRunAtTheNextFrame) {
    int calls = 0;
    const engine::FrameTimes times =
        engine::MeasureFrames([&] { ++calls; }, 2147483647, 5, [&] { return calls >= 25; });
    EXPECT_EQ(calls, 25);
    EXPECT_EQ(times.frames, 20);
}
