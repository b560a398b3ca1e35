#include "engine/audio/AudioManager.h"
#include "engine/core/StartupClock.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/GDPRManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/InitController.h"
#include "game/core/InitView.h"
#include "game/core/Sounds.h"
#include "game/painting/FlagTemplate.h"
#include "game/scenes/AssetCheck.h"
#include "game/scenes/Scenes.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/ServiceSuiteManager.h"
#include "game/services/SocialManager.h"
#include "game/ui/ScreenHelpers.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// The loading screen: the sky, the emblem, the bar and its percentage.
InitView* BuildInitView(SceneLayout& layout) {
    const UiArt& art = layout.art();
    Node view = layout.Canvas("InitView", 0);
    view.Add<engine::ui::CanvasGroup>();

    view.Child("Background")
        .Stretch()
        .Picture(art.Picture("splash_background", engine::ui::kReferenceResolution));
    view.Child("Logo")
        .Anchor({0.5f, 0.6f})
        .Size({640, 640})
        .Picture(art.Picture("logo", {640, 640}));
    view.Child("Title")
        .Anchor({0.5f, 0.6f})
        .At({0, -420})
        .Size({900, 200})
        .Label("Vexil", 150, art.Font("Fredoka-Bold"), Color::FromHex("#ffffff"));

    Node track = view.Child("LoadingBar")
                     .Anchor({0.5f, 0.22f})
                     .Size({816, 88})
                     .Picture(art.Sliced("bar_track"));
    auto* bar = track.Child("_loadingBarImage")
                    .Stretch()
                    .Picture(art.Picture("bar_fill", {816, 88}))
                    .Get<Image>();
    bar->SetType(engine::ui::ImageType::Filled);
    bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0);
    // Turns while the scene loads, between the title and the bar, about its own centre.
    Node spinner = view.Child("Spinner")
                       .Anchor({0.5f, 0.22f})
                       .At({0, 138})
                       .Size({136, 136})
                       .Picture(art.Picture("spinner", {136, 136}));
    spinner.rect()->SetPivot({0.5f, 0.5f});
    spinner.Add<SpiningCircle>();
    auto* percent = view.Child("_loadingTMP")
                        .Anchor({0.5f, 0.22f})
                        .At({0, -150})
                        .Size({700, 180})
                        .Label(N_("Loading\n 0%"), 56, art.Font("Fredoka-SemiBold"))
                        .Get<Text>();

    auto* initView = view.Add<InitView>();
    initView->_loadingBarImage = bar;
    initView->_loadingTMP = percent;
    return initView;
}

std::shared_ptr<CountryConfigCollection> LoadCountries(const std::filesystem::path& assets) {
    // As the boot's check read it.
    const Catalogue& catalogue = *LoadShippedData(assets).catalogue;
    auto countries = CountryConfigCollection::FromCatalogue(catalogue);
    AttachLevelTemplates(*countries, catalogue, PaintingFlagLook(assets));
    return countries;
}

// Has the level the home screen opens (level 1, on a first run) or offers first drawn while the
// loading screen shows. Once every level is done the home screen picks one at random and has it
// drawn itself.
void PrepareFirstLevel() {
    const GameData& saved = DataManager::Instance()->gameData();
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    if (saved.Levels.empty()) {
        PrepareLevel(1);
    } else if (countries && saved.Levels.size() < countries->Configs.size()) {
        PrepareLevel(saved.GetNextLevel());
    }
}

}  // namespace

void BuildStartScene(const std::filesystem::path& assets) {
    if (engine::AudioManager* audio = engine::AudioManager::Current()) {
        RegisterGameSounds(*audio, assets);
    }
    engine::StartupClock::Mark("sounds registered");
    SceneLayout layout(assets);

    auto* consent = layout.Object("GDPRManager").Add<GDPRManager>();

    Node game = layout.Object("GameManager");
    game.Add<GameManager>()->consentDone = [consent = engine::Ref<GDPRManager>(consent)] {
        return consent && consent->isFetchDone;
    };
    game.Add<DataManager>();
    game.Add<ConfigManager>()->_configs.push_back(LoadCountries(assets));
    engine::StartupClock::Mark("countries and level templates");

    auto* remote = layout.Object("RemoteConfigControl").Add<RemoteConfigControl>();
    remote->gDPRManager = consent;
    const AdsSettings& deployment = AdNetwork::Current().settings();
    remote->deploymentIds = {deployment.appOpen.unitId, deployment.native.unitId,
                             deployment.mrec.unitId};
    layout.Object("ServiceSuiteManager").Add<ServiceSuiteManager>();
    layout.Object("AnalyticsManager").Add<AnalyticsManager>();
    layout.Object("SocialManager").Add<SocialManager>();
    layout.Object("AdsManager").Add<AdsManager>();
    layout.Object("SecondNetworkAdsManager").Add<SecondNetworkAdsManager>();
    layout.Object("AppOpenAdManager").Add<AppOpenAdManager>();

    InitView* loadingScreen = BuildInitView(layout);
    engine::StartupClock::Mark("loading screen built");
    auto* boot = layout.Object("InitController").Add<InitController>();
    boot->_view = loadingScreen;
    boot->onSavedStateLoaded = PrepareFirstLevel;
    boot->timeLoadStartApp = [] {
        const RemoteConfigControl* remote = RemoteConfigControl::instance();
        return remote ? remote->time_load_startapp : 0;
    };
}

}  // namespace game
