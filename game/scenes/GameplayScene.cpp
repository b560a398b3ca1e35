#include "engine/ui/Button.h"
#include "game/collection/CountryInformationView.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/MinigameView.h"
#include "game/quiz/PopUpWrongFlagPuzzle.h"
#include "game/scenes/MapLayout.h"
#include "game/scenes/Scenes.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/NoInternetView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingsView.h"

namespace game {

using engine::Vector2;

namespace {

// Screens first, popups above them, the no-internet screen over everything.
enum SortOrder {
    kHome = 0,
    kGameplay,
    kComplete,
    kFlagPuzzle,
    kMinigame,
    kFlagCollection,
    kCountryInformation,
    kPopUpWrongFlagPuzzle = 10,
    kPopUpCountryInfo,
    kDailyGift,
    kRateUs,
    kSettings,
    kNoInternet = 20,
};

// A full-screen view on its own object, named after its class.
template <class View>
View* AddView(const Node& canvas, int sortingOrder) {
    const Node view = canvas.Child(ShortTypeName<View>()).Stretch().ViewCanvas(sortingOrder);
    return view.Add<View>();
}

// The home screen's frame until the painting mode fills it: the emblem, and the settings button.
HomeView* BuildHomeView(const Node& canvas, const UiArt& art) {
    auto* home = AddView<HomeView>(canvas, kHome);
    const Node view(home->gameObject());
    view.Child("Logo")
        .Anchor({0.5f, 0.7f})
        .Size({520, 520})
        .Picture(art.Picture("logo", {520, 520}));
    view.Child("SettingsButton")
        .Anchor({1, 1})
        .At({-40, -60})
        .Size({200, 219})
        .Picture(art.Picture("button_settings", {200, 219}))
        .Button()
        .Get<engine::ui::Button>()
        ->onClick.AddListener([] {
            PlaySfx(Sounds::Click);
            VibrationManager::Vibrate(0.05f, 0);
            UIManager::Instance()->GetView<SettingsView>()->Show();
        });
    return home;
}

}  // namespace

void BuildGameplayScene(const std::filesystem::path& assets) {
    SceneLayout layout(assets);
    const UiArt& art = layout.art();

    Node canvas = layout.Canvas("Canvas", 0);
    HomeView* home = BuildHomeView(canvas, art);
    DailyGiftView* gift = BuildDailyGiftView(canvas, art, kDailyGift);
    BuildDailyGiftButton(Node(home->gameObject()), art, gift);
    // The world map lies behind the screens; the home screen leaves it in view.
    if (const WorldMapData map = LoadWorldMapData(assets); map.shapes) {
        BuildWorldMap(layout, map, Node(home->gameObject()));
    }
    const std::vector<engine::Ref<UIView>> views = {
        home,
        AddView<GameplayView>(canvas, kGameplay),
        AddView<CompleteView>(canvas, kComplete),
        AddView<FlagPuzzleView>(canvas, kFlagPuzzle),
        AddView<MinigameView>(canvas, kMinigame),
        AddView<FlagCollectionView>(canvas, kFlagCollection),
        AddView<CountryInformationView>(canvas, kCountryInformation),
        AddView<PopUpWrongFlagPuzzle>(canvas, kPopUpWrongFlagPuzzle),
        AddView<PopUpCountryInfo>(canvas, kPopUpCountryInfo),
        gift,
        AddView<RateUsView>(canvas, kRateUs),
        BuildSettingsView(canvas, art, kSettings),
        AddView<NoInternetView>(canvas, kNoInternet),
    };

    auto* registry = layout.Object("UIManager").Add<UIManager>();
    registry->_views = views;
    registry->_showOnStartViews = {home};
    registry->canvas = canvas.Get<engine::ui::Canvas>();
}

}  // namespace game
