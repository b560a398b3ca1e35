#pragma once
// The scene builders behind GameScenes.h, each run when its scene loads.

#include <filesystem>

#include "game/scenes/Layout.h"

namespace game {

class SettingsView;
class DailyGiftView;

void BuildStartScene(const std::filesystem::path& assets);
void BuildGameplayScene(const std::filesystem::path& assets);
void BuildMergeScene();

// The settings popup, under the Gameplay scene's root canvas.
SettingsView* BuildSettingsView(const Node& parent, const UiArt& art, int sortingOrder);
// The daily gift popup, under the Gameplay scene's root canvas.
DailyGiftView* BuildDailyGiftView(const Node& parent, const UiArt& art, int sortingOrder);
// The home screen's daily gift button and the gift's badge (its Noti) on it.
void BuildDailyGiftButton(const Node& home, const UiArt& art, DailyGiftView* gift);

}  // namespace game
