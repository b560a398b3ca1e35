#pragma once

// Drives a World in real time for the program's main loop: measures each frame's real duration,
// hands it to World::Step, and sleeps between frames as the target frame rate asks. Tests step
// the World directly and skip this pacing.

#include <functional>

namespace engine {

class World;

class FrameRunner {
public:
    using Clock = std::function<double()>;  // monotonic seconds
    using Sleeper = std::function<void(double seconds)>;

    explicit FrameRunner(World& world);
    FrameRunner(World& world, Clock clock, Sleeper sleep);

    // Waits until the frame is due, then steps the world once with the real time since the
    // previous frame (0 for the first). Returns that time.
    float RunFrame();

    // Seconds between frame starts the runner keeps, or 0 when it does not pace.
    static double FrameInterval(int targetFrameRate, int vSyncCount);

    // Frames start at least this far apart, whatever the frame rate asks (a window in the
    // background, an idle screen); 0 (the default) leaves the pace to the frame rate.
    void SetMinimumInterval(double seconds) { minimumInterval_ = seconds; }

private:
    World& world_;
    Clock clock_;
    Sleeper sleep_;
    bool started_ = false;
    double lastStart_ = 0;
    double nextDue_ = 0;
    double minimumInterval_ = 0;
};

}  // namespace engine
