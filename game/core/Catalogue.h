#pragma once
// The country catalogue as shipped in assets/catalogue.json (written by tools/catalogue): every
// country's facts, its flag's paintable layers and decoration, and its palette. The records are
// plain data; the game builds its country configs and flag templates from them.
//
// Loading checks everything the game relies on and fails with a message naming the file, the
// entry and the field: IDs run 1..N in order, names are unique, layer ids run 1..n in paint order,
// every paint step draws elements of its layer (every layer at least once) or decoration, and
// every layer's colour is in the palette.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct FlagLayerRecord {
    int id = 0;                         // 1, 2, ... in paint order
    engine::Color color;                // the colour the layer must end with
    std::vector<std::string> elements;  // SVG element ids drawn as this layer, in document order
};

// One step of the flag's paint order: some or all of a layer's elements, or decoration drawn
// pre-coloured. A layer merged from same-colour parts that nothing between them overlaps may
// come up in several steps.
struct PaintStep {
    int layer = 0;                      // a FlagLayerRecord id, or 0 for decoration
    std::vector<std::string> elements;  // SVG element ids drawn at this step
};

struct FlagRecord {
    std::string file;  // relative to the assets folder, e.g. "flags/id.svg"
    int width = 0;     // the document's size in its own units
    int height = 0;
    std::vector<FlagLayerRecord> layers;
    std::vector<PaintStep> paint;
};

struct PaletteColor {
    engine::Color color;
    std::string name;  // a plain name ("red", "navy blue"), distinct within one palette
};

struct CountryRecord {
    int id = 0;
    std::string countryName;  // used everywhere, including as the map object's name
    std::string capital;
    std::string currency;
    std::string population;  // display strings, shown as stored
    std::string area;
    std::string namePronounce;  // the text the speech synthesiser reads
    std::string iso2;
    std::string iso3;
    std::string isoNumeric;
    bool unMember = false;
    FlagRecord flag;
    std::vector<PaletteColor> palette;  // the layer colours first, then any distractors
};

struct Catalogue {
    std::vector<CountryRecord> countries;  // in ID order: countries[i].id == i + 1

    const CountryRecord* Find(int id) const;
    const CountryRecord* FindByName(std::string_view countryName) const;
};

struct CatalogueResult {
    Catalogue catalogue;
    std::string error;  // empty when the catalogue loaded
    bool ok() const { return error.empty(); }
};

// Reads and checks a catalogue file; on failure the error names the file and the entry, and a
// line is logged.
CatalogueResult LoadCatalogue(const std::string& path);
// The same from text; `fileName` only names the source in messages.
CatalogueResult ParseCatalogue(std::string_view json, std::string_view fileName);

// One tab-separated line per country for maintainers (`vexil --catalogue`): ID, alpha-2 code,
// name, capital, currency, population, area, the layer colours in paint order, the palette
// (both comma-separated #rrggbb) and the palette's colour names (comma-separated, in order).
// In the language the current world's Localization speaks (English without one).
void PrintCatalogue(const Catalogue& catalogue, std::ostream& out);
// The colour-blind review (`vexil --colour-review`): one tab-separated line per pair of palette
// colours that look alike under simulated protanopia, deuteranopia or tritanopia (ID, name,
// vision, both colours with their names, the difference), then a count.
void PrintColourReview(const Catalogue& catalogue, std::ostream& out);
// A country's palette colours, in order.
std::vector<engine::Color> PaletteColours(const CountryRecord& country);

}  // namespace game
