#include "engine/core/FrameRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FrameRunner::FrameRunner(World& world) : FrameRunner(world, SteadySeconds, SleepSeconds) {}

FrameRunner::FrameRunner(World& world, Clock clock, Sleeper sleep)
    : world_(world), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

double FrameRunner::FrameInterval(int targetFrameRate, int vSyncCount) {
    return vSyncCount == 0 && targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
}

float FrameRunner::RunFrame() {
    const double interval =
        std::max(FrameInterval(Application::targetFrameRate(), QualitySettings::vSyncCount()),
                 minimumInterval_);
    double now = clock_();
    if (started_ && now < nextDue_) {
        sleep_(nextDue_ - now);
        now = clock_();
    }
    const float delta = started_ ? static_cast<float>(now - lastStart_) : 0;
    // Frames are due on a fixed grid, so oversleeping one frame shortens the next wait instead of
    // slowing the rate; a frame later than a whole interval restarts the grid.
    nextDue_ = started_ ? std::max(nextDue_ + interval, now) : now + interval;
    if (interval == 0) {
        nextDue_ = now;
    }
    started_ = true;
    lastStart_ = now;
    world_.Step(delta);
    return delta;
}

}  // namespace engine
