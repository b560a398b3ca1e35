// assets/catalogue.json (the countries, their flags' layers and palettes): checked on load,
// never trusted.

#include "fuzz/Fuzz.h"
#include "game/core/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const game::CatalogueResult result =
        game::ParseCatalogue(fuzz::Text(data, size), "catalogue.json");
    if (!result.ok())
        return 0;
    const auto& countries = result.catalogue.countries;
    for (size_t i = 0; i < countries.size(); ++i) {
        fuzz::Require(countries[i].id == static_cast<int>(i) + 1, "IDs out of order");
        fuzz::Require(result.catalogue.FindByName(countries[i].countryName) != nullptr,
                      "a name not found");
    }
    return 0;
}
