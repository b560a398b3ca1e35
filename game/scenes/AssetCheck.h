#pragma once
// The check of the shipped assets at boot: a game whose catalogue, flags, map or country names
// cannot be used must say so and stop, rather than start with blank levels that can even be won.
//
//   const ShippedData& data = game::LoadShippedData(assets);  // catalogue and names, parsed once
//   if (!data.error.empty()) { /* say it, exit 1 */ }
//   game::ShippedCheck check(assets, data);
//   ...                                                        // the loading screen shows
//   check.Start();                                             // the map and the SVGs, on workers
//   if (std::optional<std::string> error = check.Poll(); error && !error->empty()) { /* stop */ }

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "game/core/Localization.h"

namespace game {

struct Catalogue;
struct MapShapes;

// map.json as read.
struct MapRead {
    std::shared_ptr<const MapShapes> map;  // null when it did not load
    std::string error;                     // naming the file and the entry; empty when sound
};

// catalogue.json and names.json of an assets folder, parsed and checked; map.json, read once
// when first asked for or on a worker the boot starts once its first frame is shown (the start
// scene does not show the map, and the loading screen hides the time it takes).
struct ShippedData {
    std::string error;  // the catalogue's or the names' first problem; empty when both are sound
    std::shared_ptr<const Catalogue> catalogue;  // never null (empty when it did not load)
    std::shared_ptr<const CountryNames> names;   // null when it did not load

    // Begins reading the map on a worker, unless its reading has begun. Any thread.
    void ReadMapOnWorker() const;
    // The map as read, waiting for the worker, or read here when nothing has begun. Any thread.
    const MapRead& ReadMap() const;
    std::shared_ptr<const MapShapes> Map() const { return ReadMap().map; }
    // Whether the map has been read, without waiting.
    bool MapDone() const;

    struct MapReading;
    std::shared_ptr<MapReading> mapReading;  // shared by every copy
};

// Read and parsed once per process for each folder and shared from then on: the boot's check and
// the game's screens (the map, the levels) use the same. Main thread.
const ShippedData& LoadShippedData(const std::filesystem::path& assets);

// Every country's flag SVG parses and holds every element its layers and paint steps name: the
// first problem, naming the file and the entry, or empty. Safe on a worker; when `stop` is set
// it ends early (with an empty answer).
std::string CheckShippedFlags(const std::filesystem::path& assets, const Catalogue& catalogue,
                              const std::atomic<bool>* stop = nullptr);

// What the boot checks while the loading screen shows, once Start is called: the map and the
// flags, each on a worker thread. Dropping it stops the flags' check early.
class ShippedCheck {
public:
    ShippedCheck(std::filesystem::path assets, ShippedData shipped);
    ~ShippedCheck();
    ShippedCheck(const ShippedCheck&) = delete;
    ShippedCheck& operator=(const ShippedCheck&) = delete;

    // Begins the workers (once).
    void Start();
    bool started() const { return flags_.valid() || flagsAnswer_.has_value(); }
    // The answer once it is known, nothing before: a broken map as soon as it has been read, a
    // broken flag as soon as it is found; empty once the map and every flag are sound.
    std::optional<std::string> Poll();
    // The answer, starting the workers if need be and waiting for them.
    std::string Wait();

private:
    std::filesystem::path assets_;
    ShippedData shipped_;
    std::atomic<bool> stop_ = false;
    std::future<std::string> flags_;
    std::optional<std::string> flagsAnswer_;
    std::optional<std::string> taken_;
};

// Everything at once, read afresh: empty when catalogue.json loads, every flag is sound, map.json
// loads and names.json names every country in every language; otherwise the first problem, naming
// the file and the entry.
std::string CheckShippedAssets(const std::filesystem::path& assets);

}  // namespace game
