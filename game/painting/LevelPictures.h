#pragma once
// Rasterising a level's flag takes from a few milliseconds to over a hundred for the heraldic
// flags, too long for the frame in which Play opens the painting screen; the pictures every level
// shares (the colour button, the tick, the splash...) take tens more the first time. The home
// screen (and the loading screen, for the level a run opens first) asks for the next level's
// pictures as soon as it knows the level, a worker rasterises them while the screen shows, and
// the level template takes them when it is instantiated.
//
//   LevelPictures::Prepare(country, file, width, height, shared);   // ahead, on a screen
//   if (auto pictures = LevelPictures::Take(id, width, height)) ...   // when spawning
//
// Only the pixels are made on the worker; textures are made on the main thread, when the level
// is taken. A few levels are kept; asking again for one that is ready or on its way does nothing.

#include <optional>
#include <string>
#include <vector>

#include "game/painting/FlagPictures.h"

namespace game {

// A picture a level shares with the others: an SVG file drawn at a pixel size, as
// TextureCache::LoadSvg is asked for it.
struct SvgPicture {
    std::string file;
    int width = 0;
    int height = 0;
    bool keepAlphaMask = false;
};

class LevelPictures {
public:
    // Starts rasterising `country`'s flag from the SVG `file` at `width` x `height` pixels, with
    // those of the `shared` pictures the current renderer has no texture for yet.
    static void Prepare(const CountryRecord& country, std::string file, int width, int height,
                        std::vector<SvgPicture> shared);
    // The prepared pictures of that country at that size (waiting for them if the worker is still
    // at it), handed over once; the shared ones go to the current renderer's texture cache, where
    // LoadSvg finds them. Nullopt when they were never asked for.
    static std::optional<FlagPictures> Take(int countryId, int width, int height);
    // Waits until every level asked for is ready (for benchmarks and tests).
    static void Wait();
    // Forgets every prepared level (waiting for the workers).
    static void Clear();
};

}  // namespace game
