#pragma once
// `vexil --headless --bench start`: the time from a process start to its first frame shown. The
// program starts itself afresh for each sample, in turn as the game (a first run, in a data
// folder of its own) and as the bare SDL loop (`--bench bare --frames 1`), and learns of each
// one's first frame through a pipe (StartupClock). Prints two lines in the benchmarks' format,
// "bench start-bare WxH frames=N ..." and "bench start WxH frames=N ...", N being the starts of
// each.

#include "engine/app/CommandLine.h"

namespace engine::demo {

// 0 when every start showed its first frame; 1, with a line on stderr, when one did not.
int RunStartBench(int starts, WindowSize size);

}  // namespace engine::demo
