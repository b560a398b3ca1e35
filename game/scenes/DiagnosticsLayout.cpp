/*
 * Creates one object with three overlay components and hands the caller's flag to the last, so
 * both settings build the same set.
 */
#include "game/scenes/Scenes.h"
#include "game/services/FpsDisplay.h"

namespace game {

void BuildPerformanceOverlays(const std::filesystem::path& assets, bool shown) {
    SceneLayout layout(assets);
    Node overlays = layout.Object("PerformanceOverlays");
    overlays.Add<FpsDisplay>()->color = engine::Color::FromHex("#ffe14d");
    overlays.Add<RenderStatsScript>();
    overlays.Add<PerformanceOverlays>()->shown = shown;
}

}  // namespace game
