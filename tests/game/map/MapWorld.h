#pragma once
// A small world map for the map's tests: three square countries in a row along the equator
// (Alpha, Beta, Gamma, IDs 1 to 3, ten degrees wide with ten-degree seas between them), or the
// shipped map, built by the scene's own map layout in a headless test world, with the home
// screen's canvas above it.

#include <memory>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/map/CountryDetection.h"
#include "game/map/CountryDetector.h"
#include "game/map/MapManager.h"
#include "game/map/Swipe.h"
#include "game/map/Vietnam.h"
#include "game/map/Zoom.h"
#include "game/scenes/MapLayout.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {

inline MapMesh Square(int x0, int y0, int size) {
    MapMesh mesh;
    mesh.points = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    mesh.ringSizes = {4};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

inline std::shared_ptr<const MapShapes> ThreeSquares() {
    auto map = std::make_shared<MapShapes>();
    map->unitsPerDegree = 100;
    map->bounds = {{-1000, -1000}, {6000, 2000}};
    map->lods = {{2, 0}};
    map->multiPartCountry = Vietnam::ID;
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        const int x0 = i * 2000;
        MapCountry country;
        country.id = i + 1;
        country.name = names[i];
        country.anchor = {x0 + 500, 500};
        country.bounds = {{x0, 0}, {x0 + 1000, 1000}};
        country.lods = {Square(x0, 0, 1000)};
        map->countries.push_back(country);
    }
    return map;
}

class MapWorld : public GameWorld {
protected:
    explicit MapWorld(std::shared_ptr<const MapShapes> map = ThreeSquares())
        : shapes(std::move(map)) {
        auto countries = std::make_shared<CountryConfigCollection>();
        for (const MapCountry& country : shapes->countries) {
            countries->Configs.push_back({.ID = country.id, .CountryName = country.name});
        }
        std::sort(countries->Configs.begin(), countries->Configs.end(),
                  [](const CountryConfig& a, const CountryConfig& b) { return a.ID < b.ID; });
        ConfigManager::Instance()->_configs.push_back(countries);
        DataManager::Instance()->Init();
        {
            SceneLayout layout(VEXIL_SOURCE_DIR "/assets");
            home = layout.Canvas("Canvas", 0).Child("HomeView").Stretch();
            playButton = home.Child("ButtonPlay")
                             .Anchor({0.5f, 0.2f})
                             .Size({400, 200})
                             .Fill(engine::Color::white)
                             .Button();
            const WorldMapData data{{}, shapes, nullptr, countries, [this] { ++taps; }};
            manager = BuildWorldMap(layout, data, home);
            manager->ButtonPlay = playButton.object();
        }
        Step();
    }

    static GameData& Data() { return DataManager::Instance()->gameData(); }
    engine::MeshRenderer* Country(int id) const { return manager->CountryObject(id); }
    CountryDetection* Detection(int id) const {
        return Country(id)->GetComponentInChildren<CountryDetection>(true);
    }
    engine::Transform* Rig() const { return manager->CameraMap.Get(); }
    // Puts the camera (and the detection point with it) over a world point.
    void LookAt(float x, float y) const {
        const engine::Vector3 at = Rig()->position();
        Rig()->SetPosition({x, y, at.z});
    }
    engine::Vector3 CameraAt() const { return Rig()->position(); }
    CountryDetector& Detector() const { return *manager->countryDetector; }
    // A screen point of the map away from any interface element.
    static engine::Vector2 OnTheMap() { return {270, 700}; }

    std::shared_ptr<const MapShapes> shapes;
    Node home{nullptr};
    Node playButton{nullptr};
    MapManager* manager = nullptr;
    int taps = 0;
};

}  // namespace game::test
