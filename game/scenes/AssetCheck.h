#pragma once
// The check of the shipped assets at boot: a game whose catalogue, flags or map cannot be used
// must say so and stop, rather than start with blank levels that can even be won.
//
//   if (std::string error = game::CheckShippedAssets(assets); !error.empty()) {
//       std::cerr << "vexil: " << error << "\n";   // and exit non-zero
//   }

#include <filesystem>
#include <string>

namespace game {

// Empty when every file is sound: catalogue.json loads, every country's flag SVG parses and
// holds every element its layers and paint steps name, and map.json loads. Otherwise the first
// problem, naming the file and the entry.
std::string CheckShippedAssets(const std::filesystem::path& assets);

}  // namespace game
