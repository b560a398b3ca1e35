#pragma once
// The game's entry point for the program: the three scenes and the simulated outside services.
//
//   GameHost host(...);                         // input, renderer, audio, routines, store
//   game::RegisterGameScenes(settings);         // into the host's World, before its first frame
//   SceneManager::LoadScene(game::kStartScene);
//   host.Run();
//
// The start scene boots (loading screen, saved state, switches, music) and opens Gameplay once
// consent has finished — or, without consent, a few seconds after the bar is full, without ads.
// Gameplay holds every screen of the game; Merge holds the merge game.
//
// Scenario commands that stand for the outside world act on the simulated services through the
// two setters below; they may be used before the first frame to prepare a boot, or at any time.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/ConsentService.h"
#include "game/services/RemoteSettingsServer.h"
#include "game/services/ServiceJournal.h"
#include "game/services/TimeFromToGoogle.h"

namespace engine {
class GameHost;
}

namespace game {

inline constexpr std::string_view kStartScene = "Init";
inline constexpr std::string_view kGameplayScene = "Gameplay";
inline constexpr std::string_view kMergeScene = "Merge";

// What the program hands the game: where its data lives and how the simulated services behave.
// A JSON record, so a configuration file can hold it (every field optional).
struct GameSettings {
    std::string assets;  // catalogue.json, sounds/, ui/, fonts/; empty: engine::AssetRoot's
    RemoteServerSettings remote;
    ConsentSettings consent;
    AdsSettings ads;
    AnalyticsSettings analytics;
    NetworkTimeSettings time;
    bool stats = false;  // the performance overlays from the start (F3 switches them)
    VEXIL_RECORD(GameSettings, assets, remote, consent, ads, analytics, time, stats)
    // Not settings of the file: the program's command line and environment.
    std::string language;         // --language: spoken this run, over the player's choice
    std::string desktopLanguage;  // the desktop locale's language code; empty: English
};

// Registers the three scene builders with SceneManager and installs the simulated services in
// the current World. Call once per World, after the host has installed its own services (the
// audio manager among them, so the game's sounds can be registered when the start scene loads).
void RegisterGameScenes(const GameSettings& settings);

// `network on|off`: the device is online or not (the remote fetch and the consent update fail
// while it is off).
void SetNetworkOnline(bool online);
// `stats on|off`: the performance overlays, as F3 switches them.
void ShowPerformanceOverlays(bool shown);
// `remote KEY VALUE`: what the remote-settings server answers for KEY.
void SetRemoteAnswer(std::string key, std::string value);
// `remote-fail`, `remote-throttle S`, `remote-never-ready`: the remote-settings service forced.
void ForceRemoteFailure();
void ThrottleRemote(float seconds);
void HoldRemoteReadiness();
// `consent required|denied|granted`.
void ForceConsent(std::string_view answer);

// Turns a loaded Gameplay scene, which a first run opens on level 1, into a returning player's
// home screen: a level completed (unless some are), today's gift claimed, the painting screen
// closed. The home screen settles on the next frame. For tests and benchmarks of that screen.
void OpenReturningHome();

// The `--bench` screens of the shell (the no-internet screen, the performance overlays): each
// sets a host up and returns what draws one frame.
using BenchScreen = std::function<std::function<void()>(engine::GameHost& host)>;
std::vector<std::pair<std::string, BenchScreen>> ShellBenchScreens();

}  // namespace game
