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
};

engine::Template MakeFlagTemplate(const CountryRecord& country, const FlagLook& look);

// Gives every country of `countries` the template of its catalogue record (matched by ID).
void AttachLevelTemplates(CountryConfigCollection& countries, const Catalogue& catalogue,
                          const FlagLook& look);

}  // namespace game
