#pragma once
// The demo's drifting flags and list lines drawn straight through SDL's software renderer, with
// no engine in the frame: the floor that the demo's frame time is compared with.

#include <functional>

#include "engine/app/CommandLine.h"

namespace engine::demo {

// Prepares the pictures (rasterised as the demo rasterises them) and returns one frame's work;
// empty, with a line on stderr, when SDL cannot make the renderer.
std::function<void()> StartBareLoop(WindowSize size);

}  // namespace engine::demo
