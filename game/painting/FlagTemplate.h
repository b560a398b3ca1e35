#pragma once
// Level templates built from the catalogue: each country's flag as paintable layers in paint
// order, its decoration, the outline above them, the win and lose effects and the palette
// panel below the flag, wired into a Flag.
//
//   FlagLook look{.assets = AssetRoot::Folder(),
//                 .pixelsPerUnit = Screen::width() / ui::kReferenceWidth};
//   AttachLevelTemplates(*countries, catalogue, look);
//   GameObject* level = Instantiate(countries->GetConfig(7, 0).LevelTemplate, container);
//
// The layers are rasterised when the template is instantiated, at the size the flag takes on
// screen, and their alpha is kept for the hit-test. Without a renderer (tests of the rules alone)
// the objects are made without pictures.

#include <filesystem>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"

namespace game {

struct FlagLook {
    std::filesystem::path assets;
    float pixelsPerUnit = 0.5f;  // screen pixels per canvas unit
    float flagWidth = 960;       // canvas units; the height follows the flag's proportions
    float maxFlagHeight = 760;   // a tall flag is narrowed to this height
    float buttonSize = 170;      // a palette button
    float buttonSpacing = 36;
    float paletteGap = 110;  // from the flag's lower edge to the palette
    // The height of the container the level is attached to, the flag and its palette both
    // inside it. Zero: no limit, the flag centred on the container and the palette below it.
    float areaHeight = 0;
    // Measured from the container's lower edge: the flag stays above this line when the area
    // leaves room for it (the medium rectangle that shows while a flag is judged lies below).
    float flagFloor = 0;
};

// Where a level lies in its container (y from the container's centre) and how big its flag is.
struct LevelPlacement {
    engine::Vector2 flagSize;
    float flagCentreY = 0;
    float paletteHeight = 0;
};
LevelPlacement PlaceLevel(const FlagLook& look, float aspect, int paletteSize);

engine::Template MakeFlagTemplate(const CountryRecord& country, const FlagLook& look);

// Gives every country of `countries` the template of its catalogue record (matched by ID).
void AttachLevelTemplates(CountryConfigCollection& countries, const Catalogue& catalogue,
                          const FlagLook& look);

// Rasterises the pictures of that country's level ahead, on a worker (see LevelPictures), with
// those it shares with other levels that are not drawn yet, so that spawning it takes no more than
// building its objects. Does nothing without a renderer.
void PrepareLevel(int countryId);
// Whether that country's level spawns now without rasterising anything of its own: its pictures
// are drawn ahead and handed over (or there is nothing to draw: no renderer, no such level).
bool IsLevelDrawn(int countryId);

}  // namespace game
