#include "game/scenes/AssetCheck.h"

#include <fmt/format.h>

#include <chrono>
#include <map>
#include <mutex>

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

MapRead ReadMapFile(const std::filesystem::path& file) {
    MapShapesResult read = LoadMapShapes(file.string());
    MapRead out;
    if (read.ok()) {
        out.map = std::make_shared<const MapShapes>(std::move(read.map));
    } else {
        out.error = std::move(read.error);
    }
    return out;
}

template <class Future>
bool Ready(const Future& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

struct ShippedData::MapReading {
    explicit MapReading(std::filesystem::path file) : file(std::move(file)) {}

    // The reading, begun with `launch` unless it has begun.
    std::shared_future<game::MapRead> Begin(std::launch launch) {
        const std::lock_guard lock(mutex);
        if (!future.valid())
            future = std::async(launch, ReadMapFile, file).share();
        return future;
    }
    std::shared_future<game::MapRead> Begun() {
        const std::lock_guard lock(mutex);
        return future;
    }

    const std::filesystem::path file;
    std::mutex mutex;
    std::shared_future<game::MapRead> future;
};

void ShippedData::ReadMapOnWorker() const {
    mapReading->Begin(std::launch::async);
}

const MapRead& ShippedData::ReadMap() const {
    // Deferred: read here, by the first to ask (the others wait for it).
    return mapReading->Begin(std::launch::deferred).get();
}

bool ShippedData::MapDone() const {
    return Ready(mapReading->Begun());
}

namespace {

// The data and, apart, the problem of each file: a check names the catalogue's first, then a
// flag's, then the map's, then the country names'.
struct Read {
    ShippedData data;
    std::string catalogueError, namesError;
};

Read ReadShippedData(const std::filesystem::path& assets) {
    Read read;
    read.data.mapReading = std::make_shared<ShippedData::MapReading>(assets / "map.json");
    const std::string catalogueFile = (assets / "catalogue.json").string();
    CatalogueResult catalogue = LoadCatalogue(catalogueFile);
    read.data.catalogue = std::make_shared<const Catalogue>(std::move(catalogue.catalogue));
    if (!catalogue.ok()) {
        read.catalogueError = catalogue.error;
    } else if (read.data.catalogue->countries.empty()) {
        read.catalogueError = fmt::format("{}: the catalogue has no country", catalogueFile);
    }
    // Every country named in every language.
    if (read.catalogueError.empty()) {
        read.data.names = ReadCountryNames((assets / "names.json").string(), *read.data.catalogue,
                                           &read.namesError);
    }
    read.data.error = !read.catalogueError.empty() ? read.catalogueError : read.namesError;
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

ShippedCheck::ShippedCheck(std::filesystem::path assets, ShippedData shipped)
    : assets_(std::move(assets)), shipped_(std::move(shipped)) {}

ShippedCheck::~ShippedCheck() {
    stop_ = true;
    if (flags_.valid())
        flags_.wait();
}

void ShippedCheck::Start() {
    if (started())
        return;
    shipped_.ReadMapOnWorker();
    flags_ = std::async(std::launch::async,
                        [this] { return CheckShippedFlags(assets_, *shipped_.catalogue, &stop_); });
}

std::optional<std::string> ShippedCheck::Poll() {
    if (taken_ || !started())
        return taken_;
    const bool mapRead = shipped_.MapDone();
    if (mapRead && !shipped_.ReadMap().error.empty()) {
        taken_ = shipped_.ReadMap().error;
        return taken_;
    }
    if (!flagsAnswer_ && Ready(flags_))
        flagsAnswer_ = flags_.get();
    if (flagsAnswer_ && (!flagsAnswer_->empty() || mapRead))
        taken_ = flagsAnswer_;
    return taken_;
}

std::string ShippedCheck::Wait() {
    if (!taken_) {
        Start();
        if (!flagsAnswer_)
            flagsAnswer_ = flags_.get();
        const std::string& mapError = shipped_.ReadMap().error;
        taken_ = !mapError.empty() ? mapError : *flagsAnswer_;
    }
    return *taken_;
}

std::string CheckShippedAssets(const std::filesystem::path& assets) {
    const Read read = ReadShippedData(assets);
    if (!read.catalogueError.empty())
        return read.catalogueError;
    if (std::string error = CheckShippedFlags(assets, *read.data.catalogue); !error.empty())
        return error;
    const std::string& mapError = read.data.ReadMap().error;
    return !mapError.empty() ? mapError : read.namesError;
}

}  // namespace game
