#pragma once
// Milestones of the program's start, counted from the first one (main's first line): each is a
// debug line, "start-up: assets read at 41.2 ms (+30.5)", so `--log-level debug` shows where the
// time before the first frame goes.
//
//   StartupClock::Mark("settings read");
//   StartupClock::FirstFrameShown();   // the renderer, at its first present
//
// The start benchmark (`--bench start`) starts the program afresh for each sample and learns of
// its first frame through the descriptor named by VEXIL_FIRST_FRAME_FD: one byte is written to it
// when the first frame has been presented, and it is closed. Main thread.

#include <string_view>

namespace engine {

class StartupClock {
public:
    static void Mark(std::string_view milestone);
    // The first call marks "first frame shown" and tells the benchmark that started the
    // program, if one did; later calls do nothing.
    static void FirstFrameShown();
    static bool firstFrameWasShown();
    // The environment variable naming the benchmark's descriptor.
    static constexpr const char* kFirstFrameFdVariable = "VEXIL_FIRST_FRAME_FD";
};

}  // namespace engine
