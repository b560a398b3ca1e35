#include "engine/core/World.h"
#include "game/collection/CountryInformationView.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/DataManager.h"
#include "game/core/SavedState.h"
#include "game/core/UIManager.h"
#include "game/map/MapCover.h"
#include "game/map/MapManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/MinigameView.h"
#include "game/quiz/PopUpWrongFlagPuzzle.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MapLayout.h"
#include "game/scenes/RateLayout.h"
#include "game/scenes/Scenes.h"
#include "game/services/TimeFromToGoogle.h"
#include "game/ui/AdViewCover.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/NavigationBarController.h"
#include "game/ui/NoInternetView.h"
#include "game/ui/RateManager.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingsView.h"

namespace game {

using engine::Vector2;

namespace {

// Screens first, popups above them, the no-internet screen over everything.
enum SortOrder {
    // Unnumbered entries count up from the one before: kCountryInformation is 6, which leaves only
    // 7 free under the navigation bar, and kSettings is 14. A screen added to the first group must
    // stay below 8 or it covers the bar or ties with it.
    kHome = 0,
    kGameplay,
    kComplete,
    kFlagPuzzle,
    kMinigame,
    kFlagCollection,
    kCountryInformation,
    kNavigationBar = 8,  // over the screens of its tabs, under every popup
    kPopUpWrongFlagPuzzle = 10,
    kPopUpCountryInfo,
    kDailyGift,
    kRateUs,
    kSettings,
    kRatePrompt = 20,
    kNoInternet = 30,
};

// A full-screen view on its own object, named after its class.
template <class View>
View* AddView(const Node& canvas, int sortingOrder) {
    // The canvas and its fade group go on before the view, so both are already on the object when
    // the view is added.
    const Node view = canvas.Child(ShortTypeName<View>()).Stretch().ViewCanvas(sortingOrder);
    return view.Add<View>();
}

}  // namespace

void BuildGameplayScene(const std::filesystem::path& assets) {
    SceneLayout layout(assets);
    const UiArt& art = layout.art();

    Node canvas = layout.Canvas("Canvas", 0);
    auto* home = AddView<HomeView>(canvas, kHome);
    engine::GameObject* play = BuildHomeScreen(home, art);
    DailyGiftView* gift = BuildDailyGiftView(canvas, art, kDailyGift);
    BuildDailyGiftButton(home, art, gift);
    home->dailyGift = gift;
    // The world map lies behind the screens; the home screen leaves it in view.
    WorldMapData map = LoadWorldMapData(assets);
    MapManager* mapManager = nullptr;
    if (map.shapes) {
        // Only the home screen plays from the map; other tabs' screens may leave it in view.
        map.onTap = [home = engine::Ref<HomeView>(home)] {
            if (home && home->isShowing()) {
                home->OnStartButtonClick();
            }
        };
        mapManager = BuildWorldMap(layout, map, Node(home->gameObject()));
        mapManager->ButtonPlay = play;
    }
    auto* gameplay = AddView<GameplayView>(canvas, kGameplay);
    BuildPaintingScreen(gameplay, art);
    auto* complete = AddView<CompleteView>(canvas, kComplete);
    BuildCompleteScreen(complete, art, FullFlagPictures(assets, map.catalogue));
    auto* information = AddView<CountryInformationView>(canvas, kCountryInformation);
    BuildCountryInformationScreen(information, art, FullFlagPictures(assets, map.catalogue));
    auto* collection = AddView<FlagCollectionView>(canvas, kFlagCollection);
    BuildFlagCollectionScreen(collection, art, FlagPicturesIn(assets, map.catalogue, kTileFlag));
    auto* card = AddView<PopUpCountryInfo>(canvas, kPopUpCountryInfo);
    BuildCountryCard(card, art, FullFlagPictures(assets, map.catalogue));
    auto* minigame = AddView<MinigameView>(canvas, kMinigame);
    BuildMinigameScreen(minigame, art);
    auto* quiz = AddView<FlagPuzzleView>(canvas, kFlagPuzzle);
    BuildFlagPuzzleScreen(quiz, art, FullFlagPictures(assets, map.catalogue, kQuizFlag));
    auto* wrongAnswer = AddView<PopUpWrongFlagPuzzle>(canvas, kPopUpWrongFlagPuzzle);
    BuildWrongFlagPuzzlePopup(wrongAnswer, art);
    if (mapManager) {
        // These screens hide the whole map.
        Node(mapManager->CameraMap->gameObject()).Add<MapCover>()->coveringViews = {
            minigame, quiz, collection, card};
    }
    SettingsView* settings = BuildSettingsView(canvas, art, kSettings);
    NoInternetView* offline = BuildNoInternetView(canvas, art, kNoInternet);
    const std::vector<engine::Ref<UIView>> views = {
        home,
        gameplay,
        complete,
        quiz,
        minigame,
        collection,
        information,
        wrongAnswer,
        card,
        gift,
        AddView<RateUsView>(canvas, kRateUs),
        settings,
        offline,
    };
    // A popup's medium rectangle waits beneath these two: Settings, which a player may open over
    // any screen (a quiz question runs on behind it and may end in the wrong-answer popup), and
    // the no-internet screen.
    layout.Object("AdViewCover").Add<AdViewCover>()->coveringViews = {settings, offline};

    auto* registry = layout.Object("UIManager").Add<UIManager>();
    registry->_views = views;
    // The home tab, the default one, shows the home screen on a normal start.
    registry->_showOnStartViews = {};
    registry->canvas = canvas.Get<engine::ui::Canvas>();
    registry->rateManager = BuildRateManager(canvas, art, kRatePrompt);

    BuildNavigationBar(layout,
                       {.home = home,
                        .collection = collection,
                        .minigame = minigame,
                        .refreshHomeHint =
                            [home = engine::Ref<HomeView>(home)] {
                                if (home) {
                                    home->UpdateHint();
                                }
                            }},
                       kNavigationBar);

    auto* clock = layout.Object("TimeFromToGoogle").Add<TimeFromToGoogle>();
    if (const auto* time = engine::World::Current()->GetService<NetworkTimeSettings>()) {
        clock->settings = *time;
    }
}

void OpenReturningHome() {
    GameData& game = DataManager::Instance()->gameData();
    if (game.Levels.empty()) {
        game.Levels.push_back(1);
    }
    SavedState::Set(saved::dailyGiftDate,
                    engine::DeviceClock::FormatDate(engine::DeviceClock::Today()));
    UIManager* screens = UIManager::Instance();
    screens->GetView<GameplayView>()->Hide();
    screens->GetView<HomeView>()->Show();
}

}  // namespace game
