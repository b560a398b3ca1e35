#pragma once

// assets/flags/layers.json, the file the catalogue and the game read: per flag, its size, its
// paintable layers (id, colour, element ids, visible coverage, core), its paint order and its
// complexity. tools/flags/README.md documents the format.

#include <nlohmann/json.hpp>

#include "tools/flags/FlagBuilder.h"

namespace flags {

nlohmann::ordered_json LayersEntry(const BuiltFlag& flag, bool country);

}  // namespace flags
