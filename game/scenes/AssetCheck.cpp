#include "game/scenes/AssetCheck.h"

#include <fmt/format.h>

#include "engine/render/Svg.h"
#include "game/core/Catalogue.h"
#include "game/core/Localization.h"
#include "game/map/MapShapes.h"

namespace game {

namespace {

std::string CheckFlag(const std::filesystem::path& assets, const CountryRecord& country) {
    const std::string file = (assets / country.flag.file).string();
    const auto document = engine::SvgDocument::FromFile(file);
    if (!document) {
        return fmt::format("{}: the flag of {} (ID {}) cannot be read as SVG", file,
                           country.countryName, country.id);
    }
    const auto missing = [&](const std::vector<std::string>& ids) -> std::string {
        for (const std::string& id : ids) {
            if (!document->HasElement(id))
                return id;
        }
        return {};
    };
    for (const FlagLayerRecord& layer : country.flag.layers) {
        if (std::string id = missing(layer.elements); !id.empty()) {
            return fmt::format("{}: the flag of {} has no element '{}' of layer {}", file,
                               country.countryName, id, layer.id);
        }
    }
    for (const PaintStep& step : country.flag.paint) {
        if (std::string id = missing(step.elements); !id.empty()) {
            return fmt::format("{}: the flag of {} has no element '{}' to paint", file,
                               country.countryName, id);
        }
    }
    return {};
}

}  // namespace

std::string CheckShippedAssets(const std::filesystem::path& assets) {
    const CatalogueResult catalogue = LoadCatalogue((assets / "catalogue.json").string());
    if (!catalogue.ok())
        return catalogue.error;
    if (catalogue.catalogue.countries.empty()) {
        return fmt::format("{}: the catalogue has no country",
                           (assets / "catalogue.json").string());
    }
    for (const CountryRecord& country : catalogue.catalogue.countries) {
        if (std::string error = CheckFlag(assets, country); !error.empty())
            return error;
    }
    const MapShapesResult map = LoadMapShapes((assets / "map.json").string());
    if (!map.ok())
        return map.error;
    // Every country named in every language.
    if (std::string error;
        !ReadCountryNames((assets / "names.json").string(), catalogue.catalogue, &error))
        return error;
    return {};
}

}  // namespace game
