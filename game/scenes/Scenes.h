#pragma once
// The scene builders behind GameScenes.h, each run when its scene loads.

#include <filesystem>
#include <functional>
#include <memory>
#include "engine/core/Math.h"

#include "engine/render/Sprite.h"
#include "game/core/Catalogue.h"
#include "game/painting/FlagTemplate.h"

#include "game/core/Localization.h"
#include "game/scenes/Layout.h"

namespace game {

// The dark blue of every label and icon on the game's light panels.
inline const engine::Color kInk = engine::Color::FromHex("#2b4c7e");
// The thin edge of a flag on a white card, so that white stripes keep the flag's shape.
inline const engine::Color kFlagEdge = engine::Color::FromHex("#b8c4d4");
inline constexpr float kFlagEdgeWidth = 4;

class AdOverlay;
class SettingsView;
class DailyGiftView;
class HomeView;
class GameplayView;
class CompleteView;
class CountryInformationView;
class FlagCollectionView;
class PopUpCountryInfo;
class NoInternetView;
class MinigameView;
class FlagPuzzleView;
class PopUpWrongFlagPuzzle;
class UIView;

void BuildStartScene(const std::filesystem::path& assets);
void BuildGameplayScene(const std::filesystem::path& assets);
// The merge game (MergeLayout.cpp).
void BuildMergeScene(const std::filesystem::path& assets);

// The simulated ads' overlay, on its own object kept for the whole run (AdOverlay::SetLayout).
AdOverlay* BuildAdOverlay();
// The settings popup, under the Gameplay scene's root canvas.
SettingsView* BuildSettingsView(const Node& parent, const UiArt& art, int sortingOrder);
// The daily gift popup, under the Gameplay scene's root canvas.
DailyGiftView* BuildDailyGiftView(const Node& parent, const UiArt& art, int sortingOrder);
// The home screen's daily gift button and the gift's badge (its Noti) on it.
void BuildDailyGiftButton(HomeView* home, const UiArt& art, DailyGiftView* gift);

// The painting mode's screens, filled into their views: the home screen's returns its Play
// button; the painting screen holds the FlagManager inside its flag container.
engine::GameObject* BuildHomeScreen(HomeView* home, const UiArt& art);
void BuildPaintingScreen(GameplayView* gameplay, const UiArt& art);
void BuildCompleteScreen(CompleteView* complete, const UiArt& art,
                         std::function<engine::Sprite(int countryId)> fullFlagPicture);
// How the level templates lay a flag and its palette out in the painting screen's flag
// container, on the current screen.
FlagLook PaintingFlagLook(const std::filesystem::path& assets);
// The country information screen opened from the completion screen.
void BuildCountryInformationScreen(CountryInformationView* information, const UiArt& art,
                                   std::function<engine::Sprite(int countryId)> fullFlagPicture);
// The collection tab's screen and its tile template; the country card; a native ad block on
// `parent` (inactive, so that its view shows it), at `size`.
void BuildFlagCollectionScreen(FlagCollectionView* collection, const UiArt& art,
                               std::function<engine::Sprite(int countryId)> tilePicture);
void BuildCountryCard(PopUpCountryInfo* card, const UiArt& art,
                      std::function<engine::Sprite(int countryId)> fullFlagPicture);
engine::GameObject* BuildNativeAdBlock(const Node& parent, const UiArt& art, engine::Vector2 size);
// The size a collection tile's flag is drawn at, in canvas units.
inline constexpr engine::Vector2 kTileFlag{256, 170};

// A country's whole flag by ID, drawn from the catalogue's picture at the largest size of its
// proportions inside `box` (canvas units); each size is rasterised once and kept.
std::function<engine::Sprite(int countryId)> FlagPicturesIn(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue, engine::Vector2 box);

// The bottom navigation, on a canvas of its own drawn at `sortingOrder`; build it after the
// scene's UIManager, so that the tabs' start steps find every view registered. A tab's view
// may be null (a tab with no screen).
struct NavigationTabs {
    UIView* home = nullptr;
    UIView* collection = nullptr;
    UIView* minigame = nullptr;
    std::function<void()> refreshHomeHint;  // after a return from the merge game
};
void BuildNavigationBar(SceneLayout& layout, const NavigationTabs& tabs, int sortingOrder);

// The mini-game menu, the quiz and its wrong-answer popup, filled into their views.
void BuildMinigameScreen(MinigameView* menu, const UiArt& art);
// The quiz's flag is drawn in a frame of kQuizFlag: its pictures come from FullFlagPictures with
// it.
inline constexpr engine::Vector2 kQuizFlag{812, 438};
void BuildFlagPuzzleScreen(FlagPuzzleView* quiz, const UiArt& art,
                           std::function<engine::Sprite(int countryId)> fullFlagPicture);
void BuildWrongFlagPuzzlePopup(PopUpWrongFlagPuzzle* popup, const UiArt& art);

// A country's whole flag by ID, drawn from the catalogue's picture at the completion screen's size.
std::function<engine::Sprite(int countryId)> FullFlagPictures(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue);
// The same for a frame of another size (canvas units).
std::function<engine::Sprite(int countryId)> FullFlagPictures(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue,
    engine::Vector2 frame);

// The no-internet screen, under the Gameplay scene's root canvas.
NoInternetView* BuildNoInternetView(const Node& parent, const UiArt& art, int sortingOrder);
// The frame-rate and render-statistics overlays on an object of their own that lives for the
// whole run; `shown` from the start or not.
void BuildPerformanceOverlays(const std::filesystem::path& assets, bool shown);
// The monthly reminder notifications' manager, which lives for the whole run.
void BuildNotificationManager(const std::filesystem::path& assets);

}  // namespace game
