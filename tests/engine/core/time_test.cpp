/*
 * Drives the engine clock by hand and checks what game code reads from it. The TimeTest cases feed
 * chosen frame lengths to World::Step and read the outcome through the static Time functions. The
 * FrameRunner case puts a fake clock underneath instead, so pacing is checked without any real
 * waiting. Each test makes its World before it touches the clock, and the expected counts start
 * from zero there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::Each;
using ::testing::FloatNear;

// Counts fixed steps and notes what the clock says inside them.
class FixedCounter : public Component {
public:
    int steps = 0;
    std::vector<float> deltas;

protected:
    void FixedUpdate() override {
        ++steps;
        // No real step lasts -1 seconds, so a call made outside a fixed step fails the check on
        // the recorded values.
        deltas.push_back(Time::inFixedTimeStep() ? Time::deltaTime() : -1);
    }
};

TEST(TimeTest, ScaledTimeStopsAtScaleZeroWhileRealTimeRuns) {
    World world;
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);

    Time::SetTimeScale(0);
    // At scale 0 the frame still counts 0.1 s of unscaled time, 0.3 s after three frames, while
    // game time stays at 0.2 s.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.3f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.3f);

    Time::SetTimeScale(2);
    // The new scale applies to this frame only, not to time already passed: 0.2 + 0.1 * 2 = 0.4.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::time(), 0.4f);
}

TEST(TimeTest, FixedStepsFollowGameTimeWithCappedCatchUp) {
    World world;
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    // A frame of 1/60 s is shorter than a 0.02 s step, so some frames run no step and the
    // remainder must carry over to the next.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1 / 60.0f);
    }
    EXPECT_EQ(counter->steps, 50) << "one second at 0.02 s a step";
    EXPECT_THAT(counter->deltas, Each(0.02f));
    EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-4);

    // A two-second stall counts as a third of a second: 16 steps, not 100.
    counter->steps = 0;
    // 1/3 s holds 16.67 steps of 0.02 s, hence 16. The count relies on the second before leaving
    // almost nothing over: a remainder above about 0.007 s would add a 17th step.
    world.Step(2);
    EXPECT_EQ(counter->steps, 16);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1 / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2);

    counter->steps = 0;
    Time::SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_EQ(counter->steps, 0);
}

TEST(TimeTest, BadValuesAreLoggedAndMadeHarmless) {
    World world;
    LogCapture log;
    world.Step(-1);
    // Both bad lengths still count as frames but add no time. NAN needs its own case because it
    // compares false with everything, including a plain "less than zero" test.
    world.Step(NAN);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetFixedDeltaTime(0);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.lines().size(), 4u);
}

// A clock that only moves when the frame "works" or the runner sleeps.
struct FakeClock {
    // Starts away from zero, so a runner that took the first reading for a frame length would
    // return 100 instead of 0.
    double now = 100;
    std::vector<double> sleeps;

    // Both lambdas hold this, so the FakeClock must outlive the runner and stay where it is.
    FrameRunner Runner(World& world) {
        return FrameRunner(
            world, [this] { return now; },
            [this](double seconds) {
                sleeps.push_back(seconds);
                now += seconds;
            });
    }
};

TEST(FrameRunnerTest, PacesToTheTargetFrameRateUnlessVSyncDoes) {
    World world;
    FakeClock clock;
    FrameRunner runner = clock.Runner(world);
    Application::SetTargetFrameRate(50);

    EXPECT_EQ(runner.RunFrame(), 0) << "the first frame has no previous one";
    std::vector<float> deltas;
    for (int frame = 0; frame < 5; ++frame) {
        // 50 frames a second leave 0.02 s for each: 0.005 s of work plus a sleep of 0.015 s.
        clock.now += 0.005;  // the frame's own work
        deltas.push_back(runner.RunFrame());
    }
    EXPECT_THAT(deltas, Each(FloatNear(0.02f, 1e-6f)));
    EXPECT_THAT(clock.sleeps, Each(::testing::DoubleNear(0.015, 1e-9)));

    // A slow frame is not made up for by sleeping less than nothing.
    clock.sleeps.clear();
    clock.now += 0.05;
    EXPECT_NEAR(runner.RunFrame(), 0.05f, 1e-6);
    EXPECT_TRUE(clock.sleeps.empty());

    QualitySettings::SetVSyncCount(1);
    // Without vsync this short frame would have called for a sleep of 0.015 s.
    clock.now += 0.005;
    runner.RunFrame();
    EXPECT_TRUE(clock.sleeps.empty()) << "the display paces";
    EXPECT_EQ(FrameRunner::FrameInterval(-1, 0), 0);
    EXPECT_EQ(FrameRunner::FrameInterval(61, 0), 1.0 / 61);
}

}  // namespace
}  // namespace engine
