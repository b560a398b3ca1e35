#pragma once
// Rasterising a level's flag takes from a few milliseconds to over a hundred for the heraldic
// flags, too long for the frame in which Play opens the painting screen. The home screen asks for
// the next level's pictures as soon as it knows the level, a worker rasterises them while the map
// glides, and the level template takes them when it is instantiated.
//
//   LevelPictures::Prepare(country, file, width, height);   // on the home screen
//   if (auto pictures = LevelPictures::Take(id, width, height)) ...   // when spawning
//
// Only the pixels are made on the worker; textures are made on the main thread when the level is
// built. A few levels are kept; asking again for one that is ready or on its way does nothing.

#include <optional>
#include <string>

#include "game/painting/FlagPictures.h"

namespace game {

class LevelPictures {
public:
    // Starts rasterising `country`'s flag from the SVG `file` at `width` x `height` pixels.
    static void Prepare(const CountryRecord& country, std::string file, int width, int height);
    // The prepared pictures of that country at that size (waiting for them if the worker is still
    // at it), handed over once; nullopt when they were never asked for.
    static std::optional<FlagPictures> Take(int countryId, int width, int height);
    // Waits until every level asked for is ready (for benchmarks and tests).
    static void Wait();
    // Forgets every prepared level (waiting for the workers).
    static void Clear();
};

}  // namespace game
