// The remote settings: what a fetch against a real server leaves in the fields and the store,
// for every way the fetch can end; values that must not act; and a single start per run.

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/SecondNetworkAdsManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/ServiceSuiteManager.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/game/services/ServicesWorld.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Prefs;

class RemoteSettings : public ServicesWorld {
protected:
    RemoteSettings() { engine::Reachability::SetOverride(true); }
    ~RemoteSettings() override { engine::Reachability::SetOverride(std::nullopt); }

    // The holder of the settings, fetching from `url`, with the ad managers it hands ids to.
    RemoteConfigControl* Control(std::string url) {
        RemoteServerSettings settings;
        settings.url = std::move(url);
        settings.readySeconds = 0;
        settings.fetchSeconds = 0;
        settings.timeoutSeconds = 0.3f;
        world.EmplaceService<RemoteSettingsServer>(settings);
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
        auto* control =
            GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
        control->OnFetchDone = [this] { ++fetchesDone; };
        return control;
    }
    // Steps frames until `fetches` fetches have ended (bounded, in real time, by the timeouts).
    void RunUntilFetched(int fetches = 1) {
        for (int frames = 0; fetchesDone < fetches && frames < 2000; ++frames) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(fetchesDone, fetches) << "the fetch never ended";
    }

    LoopbackServer server;
    engine::LogCapture log;
    int fetchesDone = 0;
};

TEST_F(RemoteSettings, AServerWithNoKeysGivesTheStoreDefaultsAndSavesThem) {
    RemoteConfigControl* remote = Control(server.Url());
    remote->InitializeRemoteConfig();
    RunUntilFetched();

    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    const std::pair<const char*, int> stored[] = {
        {"time_load_startapp", 6},  {"inter_ad_capping_time", 12}, {"open_ad_capping_time", 35},
        {"open_ad_on_off", 0},      {"banner_ad_on_off", 0},       {"banner_ad_MAX_on_off", 0},
        {"native_ad_on_off", 0},    {"mrec_ad_on_off", 0},         {"inter_ad_on_off", 0},
        {"level_show_rate", 1},     {"show_rate_off_country", 0},  {"rate_on_off", 0},
        {"time_refresh_banner", 1}, {"collap_life_time", 8},       {"collap_ad_on_off", 1},
    };
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
    }
    EXPECT_TRUE(Prefs::HasKey("mrec_ad_id"));
    EXPECT_FALSE(Prefs::HasKey("collap_id"));
    EXPECT_EQ(remote->time_refresh_banner, 1);
    EXPECT_FALSE(remote->inter_ad_on_off);
    EXPECT_TRUE(remote->collap_ad_on_off);
}

// The shipped remote settings name no ad unit ids: the medium rectangle, app-open and native
// ads then load with the deployment's ids, unless the store already holds ids of a fetch.
TEST_F(RemoteSettings, WithoutIdsFromTheServerTheDeploymentsIdsAreTheDefaults) {
    const RemoteConfigControl::DeploymentIds deployment{"sn-app-68277121580282242896/3392625389",
                                                        "sn-app-09635687068823854222/2610007018",
                                                        "58ef046efee8f29b"};
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "ids stored by an earlier fetch" : "a fresh store");
        Prefs::DeleteAll();
        if (stored) {
            Prefs::SetString("mrec_ad_id", "00000000000000aa");
        }
        RemoteConfigControl* remote = Control(server.Url());
        remote->deploymentIds = deployment;  // as the start scene sets them from config/game.json
        remote->InitializeRemoteConfig();
        RunUntilFetched(stored ? 2 : 1);
        const std::string mrec = stored ? "00000000000000aa" : deployment.mrec_ad_id;
        EXPECT_EQ(remote->mrec_ad_id, mrec);
        EXPECT_EQ(AdsManager::instance()->MrecAdUnitId, mrec);
        EXPECT_EQ(Prefs::GetString("mrec_ad_id", ""), mrec);
        EXPECT_EQ(remote->open_ad_id, deployment.open_ad_id);
        EXPECT_EQ(AppOpenAdManager::instance()->ID_TIER_1, deployment.open_ad_id);
        EXPECT_EQ(remote->native_ad_id, deployment.native_ad_id);
        for (const char* name : {"RemoteConfigControl", "AdsManager", "AppOpenAdManager"}) {
            engine::Object::Destroy(GameObject::Find(name));
        }
        Step();
    }
}

TEST_F(RemoteSettings, ServerValuesReplaceTheFieldsAsTheyAreRead) {
    server.Set({.body = R"({"collap_ad_on_off": false, "time_load_startapp": 7.9,
                           "inter_ad_capping_time": "20", "inter_ad_on_off": "true"})"});
    RemoteConfigControl* remote = Control(server.Url());
    remote->InitializeRemoteConfig();
    RunUntilFetched();

    EXPECT_TRUE(remote->collap_ad_on_off) << "forced on whenever the settings are saved";
    EXPECT_EQ(remote->time_load_startapp, 7);
    EXPECT_EQ(remote->inter_ad_capping_time, 20);
    EXPECT_TRUE(remote->inter_ad_on_off);
}

TEST_F(RemoteSettings, AdUnitIdsReachTheAdManagersAndOnlyTheAppOpenOneWhenEmpty) {
    struct Case {
        const char* name;
        const char* answer;
        const char* appOpen;
        const char* mrec;
        const char* collapsible;
    };
    const Case cases[] = {
        {"empty ids", R"({"open_ad_id": "", "mrec_ad_id": "", "collap_id": ""})", "",
         "shipped mrec", "shipped banner"},
        {"ids", R"({"open_ad_id": "sn-a/1", "mrec_ad_id": "fedcba9876543210",
                    "collap_id": "sn-b/2", "mrec_ad_on_off": true})",
         "sn-a/1", "fedcba9876543210", "sn-b/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set({.body = c.answer});
        fetchesDone = 0;
        RemoteConfigControl* remote = Control(server.Url());
        auto* second =
            GameObject::Create("SecondNetworkAdsManager")->AddComponent<SecondNetworkAdsManager>();
        AdsManager::instance()->MrecAdUnitId = "shipped mrec";
        AppOpenAdManager::instance()->ID_TIER_1 = "shipped app-open";
        second->BannerAdUnitId = "shipped banner";
        remote->InitializeRemoteConfig();
        RunUntilFetched();

        EXPECT_EQ(AppOpenAdManager::instance()->ID_TIER_1, c.appOpen);
        EXPECT_EQ(AdsManager::instance()->MrecAdUnitId, c.mrec);
        EXPECT_EQ(second->BannerAdUnitId, c.collapsible);
        EXPECT_EQ(engine::IsInvoking(AdsManager::instance(), &AdsManager::DelayInitMrecs),
                  std::string_view(c.mrec) != "shipped mrec")
            << "the MREC set-up starts with a new id only";
        EXPECT_FALSE(Prefs::HasKey("collap_id"));
        EndRun();
    }
}

TEST_F(RemoteSettings, ValuesOfTheWrongKindOrOutOfRangeKeepTheirDefaults) {
    Prefs::SetInt("inter_ad_capping_time", 25);
    Prefs::SetInt("collap_life_time", -4);  // a bad stored value gives way to the store default
    server.Set({.body = R"({"inter_ad_capping_time": -5, "time_load_startapp": 7200,
                           "open_ad_capping_time": "soon", "inter_ad_on_off": "maybe",
                           "mrec_ad_id": 42, "time_refresh_banner": 1e12,
                           "level_show_rate": 4})"});
    RemoteConfigControl* remote = Control(server.Url());
    remote->InitializeRemoteConfig();
    RunUntilFetched();

    EXPECT_EQ(remote->inter_ad_capping_time, 25);
    EXPECT_EQ(remote->time_load_startapp, 6);
    EXPECT_EQ(remote->open_ad_capping_time, 35);
    EXPECT_FALSE(remote->inter_ad_on_off);
    EXPECT_EQ(remote->mrec_ad_id, "");
    EXPECT_EQ(remote->time_refresh_banner, 1);
    EXPECT_EQ(remote->collap_life_time, 8);
    EXPECT_EQ(remote->level_show_rate, 4) << "good values beside bad ones are taken";
    for (const char* key :
         {"inter_ad_capping_time", "time_load_startapp", "open_ad_capping_time", "inter_ad_on_off",
          "mrec_ad_id", "time_refresh_banner", "collap_life_time"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, fmt::format("\"{}\" = ", key))) << key;
    }
}

// Banner timers of 0 s started a storm of banner shows: a timer below its least value (1 s) is
// raised to it, whether it comes from the server or from the store.
TEST_F(RemoteSettings, BannerTimersBelowOneSecondAreRaisedToIt) {
    Prefs::SetInt("collap_life_time", 0);
    RemoteConfigControl* remote = Control(server.Url());
    remote->LoadData();
    EXPECT_EQ(remote->collap_life_time, 1);

    server.Set({.body = R"({"time_refresh_banner": 0, "collap_life_time": 0.5})"});
    remote->InitializeRemoteConfig();
    RunUntilFetched();
    EXPECT_EQ(remote->time_refresh_banner, 1);
    EXPECT_EQ(remote->collap_life_time, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "\"time_refresh_banner\" = 0 is below its least value; 1 is used"));
    EXPECT_EQ(Prefs::GetInt("time_refresh_banner"), 1) << "what is saved is what acts";
}

// Configured delays and time-outs that are no such thing (a boot that waits for ever, a fetch
// that never times out) are replaced by the defaults.
TEST_F(RemoteSettings, ConfiguredTimesOutOfRangeTakeTheirDefaults) {
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {-1.0f, 121.0f, 1e9f, 1e30f, nan}) {
        SCOPED_TRACE(bad);
        const RemoteSettingsServer server(
            {.readySeconds = bad, .fetchSeconds = bad, .timeoutSeconds = bad});
        EXPECT_EQ(server.settings().readySeconds, 1.0f);
        EXPECT_EQ(server.settings().fetchSeconds, 0.5f);
        EXPECT_EQ(server.settings().timeoutSeconds, 10.0f);
    }
    const RemoteSettingsServer noTimeOut({.timeoutSeconds = 0});
    EXPECT_EQ(noTimeOut.settings().timeoutSeconds, 10.0f);
}

TEST_F(RemoteSettings, AFetchThatFailsIsLoggedAndChangesNothing) {
    // 360 KB, under the body cap: it used to crash the start, and every start after it.
    std::string deep;
    for (int i = 0; i < 60000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(60000, '}');
    struct Case {
        const char* name;
        LoopbackServer::Answer answer;
        const char* reason;
    };
    const Case cases[] = {
        {"throttled",
         {.status = 429, .headers = {{"Retry-After", "120"}}},
         "Fetch throttled until "},
        {"server error", {.status = 500}, "Fetch failed for unknown reason"},
        {"timeout", {.delayMs = 600}, "Fetch failed for unknown reason"},
        {"not an object", {.body = "[1, 2]"}, "Fetch failed for unknown reason"},
        {"nested too deep", {.body = deep}, "Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set(c.answer);
        Prefs::DeleteAll();
        Prefs::SetInt("inter_ad_capping_time", 25);
        log.Clear();
        fetchesDone = 0;
        RemoteConfigControl* remote = Control(server.Url());
        remote->InitializeRemoteConfig();
        RunUntilFetched();

        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_FALSE(log.Contains("Remote data loaded"));
        EXPECT_EQ(remote->inter_ad_capping_time, 25);
        EXPECT_FALSE(remote->collap_ad_on_off);
        EXPECT_FALSE(Prefs::HasKey("collap_ad_on_off")) << "nothing is saved";
        EndRun();
    }
}

TEST_F(RemoteSettings, AThrottledServiceDoesNotAskAgainBeforeItsTime) {
    server.Set({.status = 429, .headers = {{"Retry-After", "3600"}}});
    Control(server.Url());
    RemoteSettingsServer& service = RemoteSettingsServer::Current();
    GameObject* owner = GameObject::Create("Owner");
    std::vector<FetchTask> ends;
    for (int fetch = 0; fetch < 2; ++fetch) {
        service.Fetch(owner, 0, [&](FetchTask task) { ends.push_back(task); });
        for (int frames = 0; ends.size() <= static_cast<size_t>(fetch) && frames < 2000; ++frames) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_THAT(ends, testing::ElementsAre(FetchTask::Faulted, FetchTask::Faulted));
    EXPECT_EQ(service.info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(RemoteSettings, AShippedFileServesWithTheScenarioAnswersOverIt) {
    const std::string file = ::testing::TempDir() + "vexil-remote-settings.json";
    std::ofstream(file) << R"({"inter_ad_capping_time": 30, "rate_on_off": true})";
    RemoteConfigControl* remote = Control(file);
    RemoteSettingsServer::Current().SetAnswer("inter_ad_capping_time", "45");
    remote->InitializeRemoteConfig();
    RunUntilFetched();

    EXPECT_EQ(remote->inter_ad_capping_time, 45);
    EXPECT_TRUE(remote->rate_on_off);
    std::remove(file.c_str());
}

// A local file in place of the server that is no file: the fetch fails at once instead of
// blocking the main thread (a FIFO) or reading without end (a device).
TEST_F(RemoteSettings, ALocalFileThatIsNoFileFailsTheFetchAtOnce) {
    const std::string fifo = ::testing::TempDir() + "vexil-remote-settings.fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& url : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(url);
        log.Clear();
        fetchesDone = 0;
        RemoteConfigControl* remote = Control(url);
        remote->InitializeRemoteConfig();
        RunUntilFetched();
        EXPECT_TRUE(log.Contains("is not a regular file"));
        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        EndRun();
    }
    std::remove(fifo.c_str());
}

TEST_F(RemoteSettings, EveryReadinessAnswerAfterTheFirstStartsNothing) {
    RemoteConfigControl* remote = Control(server.Url());
    // Ready only after several checks were started, so several of them answer "available".
    RemoteServerSettings slow = RemoteSettingsServer::Current().settings();
    slow.readySeconds = 2.5f;
    world.EmplaceService<RemoteSettingsServer>(slow);
    GameObject::Create("ServiceSuiteManager")->AddComponent<ServiceSuiteManager>();
    RunSeconds(3.5f);
    RunUntilFetched();
    remote->InitializeRemoteConfig();  // a caller that slipped past the suite's own guard
    RunSeconds(1);

    EXPECT_TRUE(ServiceSuiteManager::instance()->isInitialized);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(fetchesDone, 1);
    int fetching = 0;
    for (const auto& line : log.lines()) {
        fetching += line.text == "Fetching data..." ? 1 : 0;
    }
    EXPECT_EQ(fetching, 1);
}

}  // namespace
}  // namespace game::test
