#include "game/scenes/AssetCheck.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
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

template <class T>
struct ShippedData::Reading {
    explicit Reading(std::function<T()> read) : read(std::move(read)) {}

    // The reading, begun with `launch` unless it has begun.
    std::shared_future<T> Begin(std::launch launch) {
        const std::lock_guard lock(mutex);
        if (!future.valid())
            future = std::async(launch, read).share();
        return future;
    }
    bool Done() {
        const std::lock_guard lock(mutex);
        return Ready(future);
    }
    void WaitIfBegun() {
        std::shared_future<T> begun;
        {
            const std::lock_guard lock(mutex);
            begun = future;
        }
        if (begun.valid())
            begun.wait();
    }

    const std::function<T()> read;
    std::mutex mutex;
    std::shared_future<T> future;
};

void ShippedData::ReadOnWorkers() const {
    mapReading->Begin(std::launch::async);
    namesReading->Begin(std::launch::async);
}

// Deferred: read here, by the first to ask (the others wait for it).
const MapRead& ShippedData::ReadMap() const {
    return mapReading->Begin(std::launch::deferred).get();
}

const NamesRead& ShippedData::ReadNames() const {
    return namesReading->Begin(std::launch::deferred).get();
}

bool ShippedData::MapDone() const {
    return mapReading->Done();
}

bool ShippedData::NamesDone() const {
    return namesReading->Done();
}

void ShippedData::WaitForWorkers() const {
    mapReading->WaitIfBegun();
    namesReading->WaitIfBegun();
}

namespace {

ShippedData ReadShippedData(const std::filesystem::path& assets) {
    ShippedData data;
    data.mapReading = std::make_shared<ShippedData::Reading<MapRead>>(
        [file = assets / "map.json"] { return ReadMapFile(file); });
    const std::string catalogueFile = (assets / "catalogue.json").string();
    CatalogueResult catalogue = LoadCatalogue(catalogueFile);
    data.catalogue = std::make_shared<const Catalogue>(std::move(catalogue.catalogue));
    if (!catalogue.ok()) {
        data.error = catalogue.error;
    } else if (data.catalogue->countries.empty()) {
        data.error = fmt::format("{}: the catalogue has no country", catalogueFile);
    }
    // Every country named in every language (with a catalogue to name).
    data.namesReading = std::make_shared<ShippedData::Reading<NamesRead>>(
        [file = (assets / "names.json").string(), catalogue = data.catalogue,
         sound = data.error.empty()] {
            NamesRead read;
            if (sound)
                read.names = ReadCountryNames(file, *catalogue, &read.error);
            return read;
        });
    return data;
}

std::map<std::filesystem::path, ShippedData>& Loaded() {
    static std::map<std::filesystem::path, ShippedData> loaded;
    return loaded;
}

}  // namespace

const ShippedData& LoadShippedData(const std::filesystem::path& assets) {
    auto found = Loaded().find(assets);
    if (found == Loaded().end())
        found = Loaded().emplace(assets, ReadShippedData(assets)).first;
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
    shipped_.WaitForWorkers();
}

void ShippedCheck::Start() {
    if (started())
        return;
    shipped_.ReadOnWorkers();
    flags_ = std::async(std::launch::async,
                        [this] { return CheckShippedFlags(assets_, *shipped_.catalogue, &stop_); });
}

std::optional<std::string> ShippedCheck::Poll() {
    if (taken_ || !started())
        return taken_;
    const bool mapRead = shipped_.MapDone();
    const bool namesRead = shipped_.NamesDone();
    for (const std::string* error : {mapRead ? &shipped_.ReadMap().error : nullptr,
                                     namesRead ? &shipped_.ReadNames().error : nullptr}) {
        if (error && !error->empty()) {
            taken_ = *error;
            return taken_;
        }
    }
    if (!flagsAnswer_ && Ready(flags_))
        flagsAnswer_ = flags_.get();
    if (flagsAnswer_ && (!flagsAnswer_->empty() || (mapRead && namesRead)))
        taken_ = flagsAnswer_;
    return taken_;
}

std::string ShippedCheck::Wait() {
    if (!taken_) {
        Start();
        if (!flagsAnswer_)
            flagsAnswer_ = flags_.get();
        const std::string& mapError = shipped_.ReadMap().error;
        const std::string& namesError = shipped_.ReadNames().error;
        taken_ = !mapError.empty() ? mapError : !namesError.empty() ? namesError : *flagsAnswer_;
    }
    return *taken_;
}

std::string CheckShippedAssets(const std::filesystem::path& assets) {
    const ShippedData read = ReadShippedData(assets);
    if (!read.error.empty())
        return read.error;
    if (std::string error = CheckShippedFlags(assets, *read.catalogue); !error.empty())
        return error;
    const std::string& mapError = read.ReadMap().error;
    return !mapError.empty() ? mapError : read.ReadNames().error;
}

}  // namespace game
