#pragma once
// Rasterising a level's flag takes from a few milliseconds to over a hundred for the heraldic
// flags, too long for the frame in which Play opens the painting screen; the pictures every level
// shares (the colour button, the tick, the splash...) take tens more the first time. The home
// screen (and the loading screen, for the level a run opens first) asks for the next level's
// pictures as soon as it knows the level, a worker rasterises them while the screen shows, and
// the level template takes them when it is instantiated.
//
//   LevelPictures::Prepare(country, file, width, height, shared);   // ahead, on a screen
//   if (LevelPictures::Ready(id, width, height)) ...                  // Play spawns the level
//   if (auto textures = LevelPictures::Take(id, width, height)) ...   // when spawning
//
// A level Play opens before its pictures are ready waits for them (the painting screen shows a
// spinner): the spawn never rasterises on the main thread.
//
// The worker makes the pixels and readies them for textures (TexturePixels); the main thread
// copies them into textures a few each frame once the worker's answer has come through the
// main-thread dispatcher (so that a headless run sees a level ready at a fixed frame, and no
// frame makes a whole heraldic flag's textures). A few levels are kept; asking again for one that
// is ready or on its way does nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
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

// A paint step's pictures as textures (see StepPicture).
struct StepTexture {
    int layer = 0;
    engine::TexturePtr image;  // keeps its alpha mask; none when the step draws nothing here
    engine::Rect area;
};

// A flag's pictures as textures, as its level places them.
struct FlagTextures {
    std::vector<StepTexture> steps;  // in paint order; empty when nothing could be drawn
    engine::TexturePtr outline;      // keeps its alpha mask
    engine::TexturePtr sheet;        // the blank look under the whole flag
    std::vector<int> underOutline;   // see FlagPictures
};

// Textures of pictures rasterised here and now (`name` names them in log lines: the flag file).
FlagTextures MakeFlagTextures(const FlagPictures& pictures, const std::string& name);

class LevelPictures {
public:
    // Starts rasterising `country`'s flag from the SVG `file` at `width` x `height` pixels, with
    // those of the `shared` pictures the current renderer has no texture for yet.
    static void Prepare(const CountryRecord& country, std::string file, int width, int height,
                        std::vector<SvgPicture> shared);
    // Whether that country's pictures at that size are ready to be taken without a wait or any
    // work worth a frame.
    static bool Ready(int countryId, int width, int height);
    // The prepared pictures of that country at that size (waiting for them and making what is
    // left of their textures if they are not ready), handed over once; the shared ones go to the
    // current renderer's texture cache, where LoadSvg finds them. Nullopt when they were never
    // asked for, or for another renderer.
    static std::optional<FlagTextures> Take(int countryId, int width, int height);
    // Waits until every level asked for is ready, as if the frames had passed (for benchmarks and
    // tests).
    static void Wait();
    // Forgets every prepared level (waiting for the workers).
    static void Clear();
};

}  // namespace game
