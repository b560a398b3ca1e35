// vexil: plays the game in a window, or runs it headless for scenarios, screenshots and
// benchmarks. `vexil --help` lists the options.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>

#include "engine/app/AssetRoot.h"
#include "engine/app/CommandLine.h"
#include "engine/app/GameHost.h"
#include "engine/app/Scenario.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupClock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/demo/Demo.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Vibration.h"
#include "game/ads/AdScenario.h"
#include "game/core/Catalogue.h"
#include "game/core/Localization.h"
#include "game/core/SavedState.h"
#include "game/core/Sounds.h"
#include "game/scenes/AssetCheck.h"
#include "game/scenes/CollectionBench.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MapLayout.h"
#include "game/scenes/MergeLayout.h"
#include "game/scenes/PaintingBench.h"
#include "game/scenes/QuizSupport.h"

namespace {

constexpr int kUsageError = 2;
// A headless run with nothing else to do plays this many frames (five seconds) and ends.
constexpr int kDefaultHeadlessFrames = 300;

// A --language that names no language of the game: said once, and the run goes on as if none
// was given.
void CheckLanguageOption(std::string& language) {
    if (language.empty() || game::FindLanguage(language))
        return;
    std::string codes;
    for (const game::Language& offered : game::Languages())
        codes += " " + std::string(offered.code);
    std::cerr << "vexil: no language is called '" << language << "'; the languages are" << codes
              << "\n";
    language.clear();
}

int PrintCatalogue(bool colourReview, const std::string& language) {
    const game::CatalogueResult result =
        game::LoadCatalogue(engine::AssetRoot::Path("catalogue.json").string());
    if (!result.ok()) {
        std::cerr << "vexil: " << result.error << "\n";
        return 1;
    }
    // The translations are a service of a world: one for the listing alone.
    engine::World world;
    game::Localization& localization = game::Localization::Current();
    if (const game::Language* chosen = game::FindLanguage(language)) {
        std::string error;
        auto names = game::ReadCountryNames(engine::AssetRoot::Path("names.json").string(),
                                            result.catalogue, &error);
        if (!names) {
            std::cerr << "vexil: " << error << "\n";
            return 1;
        }
        localization.SetCountryNames(std::move(names));
        localization.Switch(*chosen);
    }
    if (colourReview) {
        game::PrintColourReview(result.catalogue, std::cout);
    } else {
        game::PrintCatalogue(result.catalogue, std::cout);
    }
    return 0;
}

// How much the log says: --log-level, else VEXIL_LOG, else warnings and errors for a game in a
// window and everything from info up for the runs that tests, scenarios, benchmarks and the
// reminders' timer read.
void ChooseLogLevel(const engine::AppOptions& options) {
    const bool quiet = !options.headless && options.script.empty() && !options.remind &&
                       options.benchScreen.empty();
    engine::LogLevel level = quiet ? engine::LogLevel::Warning : engine::LogLevel::Info;
    const char* fromEnvironment = std::getenv("VEXIL_LOG");
    if (!options.logLevel.empty()) {
        level = *engine::ParseLogLevel(options.logLevel);
    } else if (fromEnvironment && *fromEnvironment) {
        if (const auto named = engine::ParseLogLevel(fromEnvironment)) {
            level = *named;
        } else {
            engine::Log::Warn("VEXIL_LOG='{}' is not error, warn, info or debug; {} is used",
                              fromEnvironment, engine::ToString(level));
        }
    }
    engine::Log::SetMinLevel(level);
}

// The deployment settings: --config FILE, else config/game.json; a missing default file means
// the built-in defaults, a named file that cannot be used is an error.
bool LoadGameSettings(const engine::AppOptions& options, game::GameSettings& settings) {
    const bool named = !options.configFile.empty();
    const std::filesystem::path file =
        named ? std::filesystem::path(options.configFile)
              : engine::AssetRoot::ProjectFolder() / "config/game.json";
    // Regular files only: a FIFO or a device named here must not stall or flood the start.
    const engine::FileContents read = engine::LocalFileSystem()->Read(file);
    if (read.state != engine::FileContents::State::Read) {
        if (named || read.state == engine::FileContents::State::Failed) {
            std::cerr << "vexil: cannot read the configuration file '" << file.string() << "'"
                      << (read.error.empty() ? "" : " (" + read.error + ")") << "\n";
            return false;
        }
        engine::Log::Info("no configuration at {}; using the built-in settings", file.string());
    } else {
        if (std::string error; !engine::FromJson(read.text, settings, &error)) {
            std::cerr << "vexil: " << file.string() << ": " << error << "\n";
            return false;
        }
        // A remote-settings file the configuration names by a relative path lies beside it, so
        // a copied configuration reads its own copy; the built-in default stays the install's.
        const auto named = nlohmann::json::parse(read.text, nullptr, false);
        const bool namesRemote = named.is_object() && named.contains("remote") &&
                                 named["remote"].is_object() && named["remote"].contains("url");
        std::string& remote = settings.remote.url;
        if (namesRemote && !remote.empty() && remote.find("://") == std::string::npos &&
            std::filesystem::path(remote).is_relative()) {
            std::error_code unknown;
            const std::filesystem::path folder =
                std::filesystem::absolute(file, unknown).parent_path();
            remote = (folder / remote).lexically_normal().string();
        }
    }
    settings.assets = engine::AssetRoot::Folder().string();
    return true;
}

// A scenario plays in a fresh data folder of its own, so it starts as a first run; the folder is
// removed when the run ends.
std::filesystem::path ScenarioDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vexil-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        engine::Log::Error(
            "cannot make a data folder for the scenario; the saved state stays in memory");
        return {};
    }
    return pattern;
}

void AddScenarioHandlers(engine::ScenarioRunner& runner) {
    using engine::ScenarioCommand;
    using engine::StepOutcome;
    runner.SetHandler("remote", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        game::SetRemoteAnswer(c.args[0], c.args[1]);
        return StepOutcome::Pass();
    });
    runner.SetHandler("ad", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        std::string error;
        if (!game::SetAdOutcome(c.args[0], c.args[1], &error))
            return StepOutcome::Fail(error);
        return StepOutcome::Pass();
    });
    runner.SetHandler("ad-close", [](const ScenarioCommand&, engine::ScenarioRunner& r) {
        game::CloseShownAd();
        r.host().RunFrame();
        return StepOutcome::Pass();
    });
    runner.SetHandler("ad-reward", [](const ScenarioCommand&, engine::ScenarioRunner& r) {
        game::GrantShownAdReward();
        r.host().RunFrame();
        return StepOutcome::Pass();
    });
    runner.SetHandler("network", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        game::SetNetworkOnline(c.args[0] == "on");
        return StepOutcome::Pass();
    });
    runner.SetHandler("tap-answer", [](const ScenarioCommand& c, engine::ScenarioRunner& r) {
        engine::GameObject* answer = game::QuizAnswerButton(c.args[0] == "right");
        if (!answer)
            return StepOutcome::Fail("no " + c.args[0] + " answer on the quiz screen");
        // As `tap` does: the press must land on the answer, not on what covers it.
        return r.TapElement(*answer, "the " + c.args[0] + " answer " + answer->GetName());
    });
    runner.SetHandler("remote-fail", [](const ScenarioCommand&, engine::ScenarioRunner&) {
        game::ForceRemoteFailure();
        return StepOutcome::Pass();
    });
    runner.SetHandler("remote-throttle", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        game::ThrottleRemote(c.Number(0));
        return StepOutcome::Pass();
    });
    runner.SetHandler("remote-never-ready", [](const ScenarioCommand&, engine::ScenarioRunner&) {
        game::HoldRemoteReadiness();
        return StepOutcome::Pass();
    });
    runner.SetHandler("consent", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        game::ForceConsent(c.args[0]);
        return StepOutcome::Pass();
    });
    // What was played and felt since the last check of its kind.
    runner.SetHandler("expect-sound", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        const std::optional<game::Sounds> named = game::SoundNamed(c.args[0]);
        if (!named)
            return StepOutcome::Fail("no sound is named " + c.args[0]);
        engine::AudioManager* audio = engine::AudioManager::Current();
        if (!audio)
            return StepOutcome::Fail("the game has no audio");
        const int id = static_cast<int>(*named);
        const bool played =
            std::any_of(audio->played().begin(), audio->played().end(),
                        [&](const engine::AudioManager::Played& p) {
                            return p.kind == engine::AudioManager::Kind::Sfx && p.id == id;
                        });
        audio->ClearPlayed();
        if (played)
            return StepOutcome::Pass();
        return StepOutcome::Fail(c.args[0] + " was not played since the last check");
    });
    auto vibration = std::make_unique<engine::RecordingVibration>();
    engine::RecordingVibration* felt = vibration.get();
    engine::World::Current()->SetService<engine::Vibration>(std::move(vibration));
    runner.SetHandler("expect-vibration", [felt](const ScenarioCommand&, engine::ScenarioRunner&) {
        const bool pulsed =
            std::any_of(felt->calls.begin(), felt->calls.end(), [](const auto& call) {
                return call.kind == engine::RecordingVibration::Call::Kind::Pulse;
            });
        felt->calls.clear();
        if (pulsed)
            return StepOutcome::Pass();
        return StepOutcome::Fail("no vibration since the last check");
    });
    runner.SetHandler("stats", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        game::ShowPerformanceOverlays(c.args[0] == "on");
        return StepOutcome::Pass();
    });
    runner.SetHandler("clock", [](const ScenarioCommand& c, engine::ScenarioRunner&) {
        const auto at = engine::DeviceClock::Parse(c.args[0]);
        if (!at)
            return StepOutcome::Fail("no such time: " + c.args[0]);
        engine::DeviceClock::Set(*at);
        return StepOutcome::Pass();
    });
}

// Runs the game (or the demo) until the scenario, the frame count or the player ends it. The
// host, and with it the saved store, is gone when this returns.
int Play(const engine::AppOptions& options, const game::GameSettings& settings,
         const engine::HostSettings& hostSettings,
         const std::vector<engine::ScenarioCommand>& script, game::ShippedCheck* assetCheck) {
    // A broken flag or map ends the game, with its message, as soon as a worker has found it.
    bool brokenAsset = false;
    engine::GameHost host(hostSettings);
    if (!host.ok())
        return 1;
    engine::StartupClock::Mark("host made");
    if (assetCheck) {
        engine::World::Current()->AddHook(
            engine::FramePhase::EarlyUpdate, 0, [assetCheck, &brokenAsset] {
                // The workers begin once the loading screen is up, so as not to hold it back.
                constexpr int kStartCheckByFrame = 10;
                if (!assetCheck->started() && (engine::StartupClock::firstFrameWasShown() ||
                                               engine::Time::frameCount() >= kStartCheckByFrame)) {
                    assetCheck->Start();
                }
                const auto error = assetCheck->Poll();
                if (error && !error->empty() && !brokenAsset) {
                    brokenAsset = true;
                    std::cerr << "vexil: " << *error << "\n";
                    engine::Application::Quit();
                }
            });
    }

    if (options.demo) {
        engine::demo::RegisterDemoScene();
        engine::SceneManager::LoadScene(engine::demo::kDemoScene);
    } else {
        game::RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(game::kStartScene);
        // A scenario's device is online until the scenario says otherwise.
        if (!script.empty())
            game::SetNetworkOnline(true);
    }
    engine::StartupClock::Mark("scenes registered");

    int exitCode = 0;
    if (!script.empty()) {
        engine::ScenarioRunner runner(host, std::filesystem::current_path());
        AddScenarioHandlers(runner);
        exitCode = runner.Run(script);
    } else if (hostSettings.headless || options.frames) {
        host.Run(options.frames.value_or(kDefaultHeadlessFrames));
    } else {
        host.Run();
    }
    if (!options.screenshot.empty() && !host.Screenshot(options.screenshot))
        exitCode = 1;
    if (brokenAsset)
        exitCode = 1;
    // A run whose progress could not be written (a full or read-only disk) does not end as a
    // success; a second copy, which keeps nothing by design, does.
    if (game::SavedState::ProgressLost()) {
        std::cerr << "vexil: the progress of this run could not be saved in "
                  << game::SavedState::File().parent_path().string() << " (see the log)\n";
        if (exitCode == 0)
            exitCode = 1;
    }
    // Stopped by a signal: the usual exit status for it, once the host has saved.
    if (const int signal = engine::GameHost::StopSignal(); signal != 0)
        exitCode = 128 + signal;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartupClock::Mark("main");
#if defined(__GLIBC__)
    // Pictures of a screen's size and more (the map's two pictures, a backdrop) are made and let
    // go all through a run. Left to itself the allocator soon serves them from the heap, where the
    // holes they leave stay resident: mapped on their own, they are given back when let go.
    // Smaller pictures (a flag to paint, made at each spawn) stay on the heap, which spares them
    // the cost of fresh pages. The workers' blocks go to the one arena, where the main thread
    // takes them up again rather than each worker keeping its own. Together some 14 MB less at
    // 1080x1920.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
    const engine::CommandLineResult parsed = engine::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "vexil: " << parsed.error << "\nTry 'vexil --help'.\n";
        return kUsageError;
    }
    const engine::AppOptions& options = parsed.options;
    ChooseLogLevel(options);
    if (options.help || options.version) {
        std::cout << (options.help ? engine::UsageText() : engine::VersionText());
        return 0;
    }
    // An installed or copied program plays only from its own data.
    if (!options.remind && !engine::AssetRoot::Found()) {
        std::cerr << "vexil: no game data was found beside the program; set VEXIL_ASSETS to the "
                     "folder holding catalogue.json\n";
        return 1;
    }
    std::string language = options.language;
    CheckLanguageOption(language);
    if (options.printCatalogue || options.printColourReview)
        return PrintCatalogue(options.printColourReview, language);
    if (!options.benchScreen.empty()) {
        using Start = std::function<void()> (*)(engine::GameHost&, const game::GameSettings&);
        for (const auto& [name, start] :
             {std::pair<const char*, Start>{"map", &game::StartMapBench},
              {"painting", &game::StartPaintingBench},
              {"home", &game::StartHomeBench},
              {"zoom", &game::StartZoomBench},
              {"menu", &game::StartMenuBench},
              {"quiz", &game::StartQuizBench},
              {"merge", &game::StartMergeBench},
              {"collection", &game::StartCollectionBench}}) {
            engine::demo::RegisterBenchScreen(name, [start = start](engine::GameHost& host) {
                game::GameSettings settings;
                settings.assets = engine::AssetRoot::Folder().string();
                return start(host, settings);
            });
        }
        // The map costs what the country under its pin costs: a small one and a large one.
        for (const auto& [name, country] :
             {std::pair<const char*, const char*>{"map-small", "Luxembourg"},
              {"map-large", "Russia"}}) {
            engine::demo::RegisterBenchScreen(
                name, [country = std::string(country)](engine::GameHost& host) {
                    game::GameSettings settings;
                    settings.assets = engine::AssetRoot::Folder().string();
                    return game::StartMapBenchOn(host, settings, country);
                });
        }
        engine::demo::RegisterBenchSeries("spawn", [](engine::GameHost& host) {
            game::GameSettings settings;
            settings.assets = engine::AssetRoot::Folder().string();
            return game::StartSpawnBench(host, settings);
        });
        for (auto& [name, setup] : game::ShellBenchScreens())
            engine::demo::RegisterBenchScreen(name, setup);
        return engine::demo::RunBench(options.benchScreen, options.frames, options.size);
    }

    std::vector<engine::ScenarioCommand> script;
    if (!options.script.empty()) {
        engine::ScenarioParseResult loaded = engine::LoadScenario(options.script);
        if (!loaded.ok()) {
            std::cerr << "vexil: " << loaded.error << "\n";
            return kUsageError;
        }
        script = std::move(loaded.commands);
    }
    if (options.remind) {
        return engine::RunReminders(engine::DataPaths::DataFolder(options.dataDir), argv[0]);
    }
    const bool headless = options.headless || !options.script.empty();

    game::GameSettings settings;
    if (!options.demo && !LoadGameSettings(options, settings))
        return kUsageError;
    engine::StartupClock::Mark("settings read");
    // Broken assets stop the game, as a missing assets folder does: the catalogue and the
    // countries' names here (parsed once, the game uses what was read), the map and the flags on
    // workers while the loading screen shows. A scenario waits for them before it starts.
    std::unique_ptr<game::ShippedCheck> assetCheck;
    if (!options.demo) {
        const game::ShippedData& shipped = game::LoadShippedData(settings.assets);
        if (!shipped.error.empty()) {
            std::cerr << "vexil: " << shipped.error << "\n";
            return 1;
        }
        engine::StartupClock::Mark("catalogue and names read");
        assetCheck = std::make_unique<game::ShippedCheck>(settings.assets, shipped);
        if (!options.script.empty()) {
            if (const std::string error = assetCheck->Wait(); !error.empty()) {
                std::cerr << "vexil: " << error << "\n";
                return 1;
            }
        }
    }
    if (!options.script.empty())
        settings.time.url.clear();  // scenarios reach no outside server
    settings.stats = settings.stats || options.stats;
    settings.language = language;
    settings.desktopLanguage = game::LanguageFromEnvironment(&std::getenv).code;

    engine::HostSettings hostSettings;
    hostSettings.headless = headless;
    hostSettings.size = options.size;
    hostSettings.fitToDisplay = !options.sizeGiven;
    hostSettings.seed = options.seed;
    hostSettings.icon = engine::AssetRoot::Path("ui/logo.svg");
    const bool ownDataFolder = !options.script.empty() && options.dataDir.empty();
    const std::filesystem::path dataFolder =
        ownDataFolder ? ScenarioDataFolder() : engine::DataPaths::DataFolder(options.dataDir);
    if (!dataFolder.empty())
        hostSettings.prefsFile = dataFolder / engine::DataPaths::kPrefsFile;

    const int exitCode = Play(options, settings, hostSettings, script, assetCheck.get());
    if (ownDataFolder && !dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    // A worker that outlived the way out (stuck past every deadline) may still reach state the
    // static destructors would free: everything kept is on disk by now, so the program ends here.
    if (engine::HttpClient::AbandonedWorkers() > 0) {
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(exitCode);
    }
    return exitCode;
}
