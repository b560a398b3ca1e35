#pragma once
// The world map of the Gameplay scene, built from the shipped shapes and catalogue.

#include <filesystem>
#include <functional>
#include <memory>

#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/map/MapShapes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/Layout.h"

namespace engine {
class GameHost;
}

namespace game {

class MapManager;

struct WorldMapData {
    std::filesystem::path assets;
    std::shared_ptr<const MapShapes> shapes;
    std::shared_ptr<const Catalogue> catalogue;  // for the flags' pictures and colours
    std::shared_ptr<const CountryConfigCollection> countries;
    std::function<void()> onTap;  // a quick tap on the map: the home screen's Play
};

// assets/map.json and assets/catalogue.json, read once per process (LoadShippedData); the countries
// are the ConfigManager's when it has them. Null shapes when the map could not be read (logged).
WorldMapData LoadWorldMapData(const std::filesystem::path& assets);

// The camera rig, the map and its manager, the pin and the name label on `home`.
MapManager* BuildWorldMap(SceneLayout& layout, const WorldMapData& data, const Node& home);

// The home screen over the map with every country completed (all flags shown, the detected one
// pulsing), set up in the host's world for frame benchmarks; returns one frame's work.
std::function<void()> StartMapBench(engine::GameHost& host, const GameSettings& settings);
// The same with the camera on the country named `country` (under the detection point, pulsing):
// the cost of the map depends on the country held.
std::function<void()> StartMapBenchOn(engine::GameHost& host, const GameSettings& settings,
                                      const std::string& country);

}  // namespace game
