#pragma once
// The scene builders behind GameScenes.h, each run when its scene loads.

#include <filesystem>

#include "game/scenes/Layout.h"

namespace game {

class SettingsView;

void BuildStartScene(const std::filesystem::path& assets);
void BuildGameplayScene(const std::filesystem::path& assets);
void BuildMergeScene();

// The settings popup, under the Gameplay scene's root canvas.
SettingsView* BuildSettingsView(const Node& parent, const UiArt& art, int sortingOrder);

}  // namespace game
