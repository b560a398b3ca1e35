#pragma once
// The parts the "Demo" scene is built from (internal to the demo library and its tests).

#include <string_view>

#include "engine/core/Math.h"

namespace engine::demo {

class DemoArt;

// The sounds the demo registers with the AudioManager.
enum class DemoSound { Click, Pop, Paint, Drop };

// Names of the objects a player (or a test) reaches for.
inline constexpr std::string_view kTapButton = "TapButton";
inline constexpr std::string_view kTapCount = "TapCount";
inline constexpr std::string_view kBurstButton = "BurstButton";
inline constexpr std::string_view kPaintedFlag = "PaintedFlag";
inline constexpr std::string_view kFloor = "Floor";

// The floor's plain colour, along the bottom of the screen.
inline constexpr Color kFloorColor{0.36f, 0.75f, 0.33f, 1};

// The world under the interface: the camera, the drifting flags, a waving flag on its pole, a
// spinning star and the bodies that fall onto the floor.
void BuildDemoWorld(const DemoArt& art);
// The interface over it, on one canvas of the 1080 x 1920 reference layout.
void BuildDemoInterface(const DemoArt& art);

// Only what the bare SDL loop draws too — the camera with the drifting flags, and the scroll list
// on its card — so the "sprites" benchmark compares the engine with the bare loop like for like.
void BuildDriftingField(const DemoArt& art);
void BuildListInterface(const DemoArt& art);

}  // namespace engine::demo
