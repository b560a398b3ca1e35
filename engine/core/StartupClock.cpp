#include "engine/core/StartupClock.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct Milestones {
    std::optional<Clock::time_point> first, last;
    bool frameShown = false;
};

Milestones& State() {
    static Milestones milestones;
    return milestones;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

void StartupClock::Mark(std::string_view milestone) {
    Milestones& state = State();
    const Clock::time_point now = Clock::now();
    if (!state.first)
        state.first = state.last = now;
    Log::Debug("start-up: {} at {:.1f} ms (+{:.1f})", milestone, Milliseconds(now - *state.first),
               Milliseconds(now - *state.last));
    state.last = now;
}

bool StartupClock::firstFrameWasShown() {
    return State().frameShown;
}

void StartupClock::FirstFrameShown() {
    Milestones& state = State();
    if (state.frameShown)
        return;
    state.frameShown = true;
    Mark("first frame shown");
    const char* named = std::getenv(kFirstFrameFdVariable);
    if (!named || !*named)
        return;
    char* end = nullptr;
    const long fd = std::strtol(named, &end, 10);
    // Only a descriptor the benchmark opened: a stray value must not write into the log or a
    // saved file.
    if (*end != '\0' || fd < 3 || fd > 1023)
        return;
    const char shown = '1';
    if (write(static_cast<int>(fd), &shown, 1) != 1)
        Log::Debug("start-up: the benchmark's descriptor {} takes no byte", fd);
    close(static_cast<int>(fd));
    unsetenv(kFirstFrameFdVariable);
}

}  // namespace engine
