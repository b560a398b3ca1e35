#pragma once
// The check of the shipped assets at boot: a game whose catalogue, flags, map or country names
// cannot be used must say so and stop, rather than start with blank levels that can even be won.
//
//   const ShippedData& data = game::LoadShippedData(assets);   // catalogue, map, names, parsed
//   once if (!data.error.empty()) { std::cerr << "vexil: " << data.error << "\n"; /* exit 1 */ }
//   game::FlagCheck flags(assets, data.catalogue);               // the SVGs, on a worker
//   ...                                                          // the loading screen shows
//   if (std::optional<std::string> error = flags.Poll(); error && !error->empty()) { /* stop */ }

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

// catalogue.json, map.json and names.json of an assets folder, parsed and checked.
struct ShippedData {
    std::string error;  // the first problem, naming the file and the entry; empty when sound
    std::shared_ptr<const Catalogue> catalogue;  // never null (empty when it did not load)
    std::shared_ptr<const MapShapes> map;        // null when it did not load
    std::shared_ptr<const CountryNames> names;   // null when it did not load
};

// Read and parsed once per process for each folder and shared from then on: the boot's check and
// the game's screens (the map, the levels) use the same. Main thread.
const ShippedData& LoadShippedData(const std::filesystem::path& assets);

// Every country's flag SVG parses and holds every element its layers and paint steps name: the
// first problem, naming the file and the entry, or empty. Safe on a worker; when `stop` is set
// it ends early (with an empty answer).
std::string CheckShippedFlags(const std::filesystem::path& assets, const Catalogue& catalogue,
                              const std::atomic<bool>* stop = nullptr);

// The flags' check on a worker thread, begun when made. Dropping it stops the check early.
class FlagCheck {
public:
    FlagCheck(std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue);
    ~FlagCheck();
    FlagCheck(const FlagCheck&) = delete;
    FlagCheck& operator=(const FlagCheck&) = delete;

    // The answer once the worker has it (empty when every flag is sound), nothing before.
    std::optional<std::string> Poll();
    // The answer, waiting for it.
    std::string Wait();

private:
    std::atomic<bool> stop_ = false;
    std::future<std::string> answer_;
    std::optional<std::string> taken_;
};

// Everything at once, read afresh: empty when catalogue.json loads, every flag is sound, map.json
// loads and names.json names every country in every language; otherwise the first problem, naming
// the file and the entry.
std::string CheckShippedAssets(const std::filesystem::path& assets);

}  // namespace game
