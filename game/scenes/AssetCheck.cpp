#include "game/scenes/AssetCheck.h"

#include <fmt/format.h>

#include <chrono>
#include <map>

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

// The data and, apart, the problem of each file: a check names the catalogue's first, then a
// flag's, then the map's, then the country names'.
struct Read {
    ShippedData data;
    std::string catalogueError, mapError, namesError;
};

Read ReadShippedData(const std::filesystem::path& assets) {
    Read read;
    const std::string catalogueFile = (assets / "catalogue.json").string();
    CatalogueResult catalogue = LoadCatalogue(catalogueFile);
    read.data.catalogue = std::make_shared<const Catalogue>(std::move(catalogue.catalogue));
    if (!catalogue.ok()) {
        read.catalogueError = catalogue.error;
    } else if (read.data.catalogue->countries.empty()) {
        read.catalogueError = fmt::format("{}: the catalogue has no country", catalogueFile);
    }
    MapShapesResult map = LoadMapShapes((assets / "map.json").string());
    if (map.ok()) {
        read.data.map = std::make_shared<const MapShapes>(std::move(map.map));
    } else {
        read.mapError = map.error;
    }
    // Every country named in every language.
    if (read.catalogueError.empty()) {
        read.data.names = ReadCountryNames((assets / "names.json").string(), *read.data.catalogue,
                                           &read.namesError);
    }
    read.data.error = !read.catalogueError.empty() ? read.catalogueError
                      : !read.mapError.empty()     ? read.mapError
                                                   : read.namesError;
    return read;
}

std::map<std::filesystem::path, ShippedData>& Loaded() {
    static std::map<std::filesystem::path, ShippedData> loaded;
    return loaded;
}

}  // namespace

const ShippedData& LoadShippedData(const std::filesystem::path& assets) {
    auto found = Loaded().find(assets);
    if (found == Loaded().end())
        found = Loaded().emplace(assets, ReadShippedData(assets).data).first;
    return found->second;
}

std::string CheckShippedFlags(const std::filesystem::path& assets, const Catalogue& catalogue,
                              const std::atomic<bool>* stop) {
    for (const CountryRecord& country : catalogue.countries) {
        if (stop && stop->load())
            return {};
        if (std::string error = CheckFlag(assets, country); !error.empty())
            return error;
    }
    return {};
}

FlagCheck::FlagCheck(std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue)
    : answer_(std::async(std::launch::async,
                         [this, assets = std::move(assets), catalogue = std::move(catalogue)] {
                             return CheckShippedFlags(assets, *catalogue, &stop_);
                         })) {}

FlagCheck::~FlagCheck() {
    stop_ = true;
    if (answer_.valid())
        answer_.wait();
}

std::optional<std::string> FlagCheck::Poll() {
    if (!taken_ && answer_.valid() &&
        answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        taken_ = answer_.get();
    }
    return taken_;
}

std::string FlagCheck::Wait() {
    if (!taken_ && answer_.valid())
        taken_ = answer_.get();
    return taken_.value_or("");
}

std::string CheckShippedAssets(const std::filesystem::path& assets) {
    const Read read = ReadShippedData(assets);
    if (!read.catalogueError.empty())
        return read.catalogueError;
    if (std::string error = CheckShippedFlags(assets, *read.data.catalogue); !error.empty())
        return error;
    return !read.mapError.empty() ? read.mapError : read.namesError;
}

}  // namespace game
