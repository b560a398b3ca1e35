#include "game/scenes/GameScenes.h"

#include "engine/app/AssetRoot.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupClock.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdOverlay.h"
#include "game/core/Localization.h"
#include "game/scenes/AssetCheck.h"
#include "game/scenes/Scenes.h"
#include "game/services/FpsDisplay.h"
#include "game/services/ServiceAdReports.h"

namespace game {

namespace {

// Whether the performance overlays are to show when the start scene builds them.
struct OverlaysAtStart {
    bool shown = false;
};

}  // namespace

void RegisterGameScenes(const GameSettings& settings) {
    engine::World* world = engine::World::Current();
    world->EmplaceService<RemoteSettingsServer>(settings.remote);
    world->EmplaceService<ConsentService>(settings.consent);
    world->EmplaceService<AdNetwork>(settings.ads);
    world->EmplaceService<NetworkTimeSettings>(settings.time);
    world->EmplaceService<OverlaysAtStart>()->shown = settings.stats;
    ServiceJournal::Install(settings.analytics);
    world->SetService<AdReports>(std::make_unique<ServiceAdReports>());
    const Language* desktop = FindLanguage(settings.desktopLanguage);
    Localization::Current().Choose(settings.language, desktop ? *desktop : English());
    AdOverlay::SetLayout(BuildAdOverlay, [](std::string_view text) { return Tr(text); });

    const std::filesystem::path assets = settings.assets.empty()
                                             ? engine::AssetRoot::Folder()
                                             : std::filesystem::path(settings.assets);
    // The countries' names in every language (the boot's check stops a game whose names.json
    // cannot be used; without them every country reads English).
    Localization::Current().SetCountryNames(LoadShippedData(assets).names);
    engine::SceneManager::Register(std::string(kStartScene), [assets] {
        BuildStartScene(assets);
        const auto* overlays = engine::World::Current()->GetService<OverlaysAtStart>();
        BuildPerformanceOverlays(assets, overlays && overlays->shown);
        BuildNotificationManager(assets);
        engine::StartupClock::Mark("start scene built");
    });
    engine::SceneManager::Register(std::string(kGameplayScene),
                                   [assets] { BuildGameplayScene(assets); });
    engine::SceneManager::Register(std::string(kMergeScene), [assets] { BuildMergeScene(assets); });
}

void SetNetworkOnline(bool online) {
    engine::Reachability::SetOverride(online);
    RemoteSettingsServer::Current().SetOnline(online);
    ConsentService::Current().SetOnline(online);
    AdNetwork::Current().SetOnline(online);
}

void ShowPerformanceOverlays(bool shown) {
    if (auto* atStart = engine::World::Current()->GetService<OverlaysAtStart>()) {
        atStart->shown = shown;
    }
    if (auto* overlays = engine::FindObjectOfType<PerformanceOverlays>())
        overlays->SetShown(shown);
}

void SetRemoteAnswer(std::string key, std::string value) {
    RemoteSettingsServer::Current().SetAnswer(std::move(key), std::move(value));
}

void ForceRemoteFailure() {
    RemoteSettingsServer::Current().ForceFailure();
}
void ThrottleRemote(float seconds) {
    RemoteSettingsServer::Current().Throttle(seconds);
}
void HoldRemoteReadiness() {
    RemoteSettingsServer::Current().NeverReady();
}

void ForceConsent(std::string_view answer) {
    ConsentService& consent = ConsentService::Current();
    if (answer == "required") {
        consent.ForceRequired();
    } else {
        consent.ForceChoice(answer == "granted");
    }
}

}  // namespace game
