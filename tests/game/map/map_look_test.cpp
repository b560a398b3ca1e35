// The world map as the home screen shows it, drawn by the software renderer: completed countries
// in their flags, the country under the detection point highlighted and named. The picture is kept
// in the test's folder to look at.

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "game/core/DataManager.h"
#include "game/map/MapManager.h"
#include "game/scenes/MapLayout.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

class MapLook : public GameWorld {
protected:
    MapLook() : GameWorld(true) {}
};

// How many pixels of the frame have this colour, give or take a little.
int CountNear(const engine::Image& frame, engine::Color color) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const engine::Rgba8 p = frame.At(x, y);
            const auto near = [](std::uint8_t v, float c) { return std::abs(v - c * 255) < 6; };
            if (near(p.r, color.r) && near(p.g, color.g) && near(p.b, color.b))
                ++count;
        }
    }
    return count;
}

TEST_F(MapLook, CompletedFlagsAndTheDetectedCountry) {
    const WorldMapData data = LoadWorldMapData(VEXIL_SOURCE_DIR "/assets");
    RegisterGameScenes(FastSettings());
    engine::SceneManager::LoadScene(kGameplayScene);
    Step(2);
    // What the start scene leaves behind in the game: the catalogue and the saved state.
    ConfigManager::Instance()->_configs.push_back(
        std::const_pointer_cast<CountryConfigCollection>(data.countries));
    DataManager::Instance()->Init();
    // Completed: the first sixty countries; the next level, 61, is detected and not completed.
    for (int id = 1; id <= 60; ++id) DataManager::Instance()->gameData().Levels.push_back(id);
    OpenReturningHome();
    MapManager::Instance()->MoveCameraPosition(-1);
    RunSeconds(1);

    const CountryConfig& next = data.countries->GetConfig(61, 0);
    EXPECT_EQ(DataManager::Instance()->gameData().CurrentFlag, 61);
    EXPECT_EQ(MapManager::Instance()->CountryName->text(), next.CountryName);
    const engine::Image frame = engine::Renderer::Current()->ReadPixels();
    EXPECT_GT(CountNear(frame, MapManager::Instance()->countryDetector->pointMat->color()), 200)
        << "the detected country wears pointMat";
    const std::string path = (std::filesystem::current_path() / "map_home.png").string();
    EXPECT_TRUE(engine::Renderer::Current()->Screenshot(path));
}

}  // namespace
}  // namespace game::test
