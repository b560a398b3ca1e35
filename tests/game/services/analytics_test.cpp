// The reports: the two revenue reports in their exact shapes, the ad events, the journal's file
// and collector, the first-run date, and the social client's activation.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/AdRevenueReports.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ReportingClients.h"
#include "game/services/ServiceAdReports.h"
#include "game/services/ServiceJournal.h"
#include "game/services/SocialManager.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/game/services/ServicesWorld.h"

namespace game::test {
namespace {

using engine::GameObject;
using Entry = ServiceJournal::Entry;
using ::testing::ElementsAre;

class Reports : public ServicesWorld {
protected:
    static std::vector<Entry> Entries() {
        const auto& recent = ServiceJournal::Current().recent();
        return {recent.begin(), recent.end()};
    }
    // The names of an object's members, in their order.
    static std::vector<std::string> Keys(const Entry& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(Reports, AMediationRevenueReportIsOneImpressionThenOneAttributionReport) {
    ServiceJournal::Install({.mediationPlatform = "Exchange", .mediationAttributionCode = "ex"});
    ReportMediationRevenue({.networkName = "SimNet",
                            .adUnitId = "0123456789abcdef",
                            .adFormat = "INTER",
                            .placement = "next",
                            .revenue = 0.0125});

    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    const Entry& impression = entries[0];
    EXPECT_EQ(impression["service"], "analytics");
    EXPECT_EQ(impression["name"], "ad_impression");
    EXPECT_THAT(Keys(impression["params"]), ElementsAre("ad_platform", "ad_source", "ad_unit_name",
                                                        "ad_format", "value", "currency"));
    EXPECT_EQ(impression["params"]["ad_platform"], "Exchange");
    EXPECT_EQ(impression["params"]["ad_source"], "SimNet");
    EXPECT_EQ(impression["params"]["value"], 0.0125);
    EXPECT_EQ(impression["params"]["currency"], "USD");

    const Entry& revenue = entries[1];
    EXPECT_EQ(revenue["service"], "attribution");
    EXPECT_EQ(revenue["monetization_network"], "SimNet");
    EXPECT_EQ(revenue["mediation_network"], "ex");
    EXPECT_EQ(revenue["revenue"], 0.0125);
    EXPECT_EQ(revenue["currency"], "USD");
    // Ordered objects compare member by member, so this checks the order too.
    EXPECT_EQ(revenue["params"], Entry::parse(R"({"ad_platform": "exchange", "ad_source": "SimNet",
        "ad_unit_name": "0123456789abcdef", "ad_format": "INTER", "placement": "next",
        "value": "0.0125", "currency": "USD"})"));
}

TEST_F(Reports, ABannerPaidInMicroUnitsIsReportedInDollarsAsUsd) {
    engine::LogCapture log;
    ServiceJournal::Install({.secondNetworkAttributionCode = "second"});
    ReportBannerRevenue({.valueMicros = 1500,
                         .currencyCode = "EUR",
                         .adapterClassName = "SimAdapter",
                         .adSourceName = "SimSource",
                         .adUnitId = "ca-app-pub-0000000000000000/0000000000"});

    EXPECT_TRUE(log.Contains("Banner view paid 1500 EUR."));
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["params"], Entry::parse(R"({"ad_platform": "SimAdapter",
        "ad_source": "SimSource", "ad_unit_name": "ca-app-pub-0000000000000000/0000000000",
        "ad_format": "BANNER", "value": 0.0015, "currency": "USD"})"));
    EXPECT_EQ(entries[1]["mediation_network"], "second");
    EXPECT_EQ(entries[1]["monetization_network"], "SimSource");
    EXPECT_EQ(entries[1]["params"]["placement"], "");
    EXPECT_EQ(entries[1]["params"]["value"], "0.0015");
    EXPECT_EQ(entries[1]["params"]["currency"], "USD");
}

TEST_F(Reports, AdEventsCarryTheirPlacementAndErrorAsText) {
    auto* analytics = GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    analytics->LogAdsEvent("reward_ad", "RewardedVideoAdRewardedEvent_", "");
    analytics->LogAdsEvent("banner_ad", "banner_load_fail", "no fill");
    analytics->LogPlayModeEvent("paint");

    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["name"], "reward_ad");
    EXPECT_EQ(entries[0]["params"],
              Entry::parse(R"({"placement": "RewardedVideoAdRewardedEvent_", "error": ""})"));
    EXPECT_EQ(entries[1]["params"]["error"], "no fill");
    EXPECT_EQ(entries[2]["name"], "play_mode");
    EXPECT_EQ(entries[2]["params"], Entry::parse(R"({"mode": "paint"})"));
}

TEST_F(Reports, TheAdCodesReportsReachTheClients) {
    ServiceAdReports reports;
    reports.LogAdsEvent("inter_ad", "InterstitialAdClosedEvent", "");  // no analytics manager yet
    reports.TrackEvent("af_inters_displayed");
    AdInfo banner;
    banner.networkName = "SimSource";
    banner.adapterClassName = "SimAdapter";
    banner.valueMicros = 2000;
    reports.ReportBannerRevenue(banner, "sn-unit");

    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["service"], "attribution");
    EXPECT_EQ(entries[0]["name"], "af_inters_displayed");
    EXPECT_EQ(entries[1]["params"]["ad_source"], "SimSource");
    EXPECT_EQ(entries[1]["params"]["ad_unit_name"], "sn-unit");
    EXPECT_EQ(entries[2]["monetization_network"], "SimSource");
}

TEST_F(Reports, EventsAreWrittenAsLinesAndPostedInBatches) {
    LoopbackServer collector;
    const std::filesystem::path folder = ::testing::TempDir() + "vexil-journal";
    std::filesystem::remove_all(folder);
    {
        ServiceJournal journal({.collectorUrl = collector.Url("/collect"), .batchSize = 2}, folder);
        journal.Record("analytics", "one");
        journal.Record("attribution", "two");
        journal.Record("social", "three");  // posted when the journal ends
    }
    std::ifstream file(folder / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        const Entry entry = Entry::parse(line);
        EXPECT_TRUE(entry["time"].is_string());
        names.push_back(entry["service"].get<std::string>() + "/" +
                        entry["name"].get<std::string>());
    }
    EXPECT_THAT(names, ElementsAre("analytics/one", "attribution/two", "social/three"));
    // Each batch goes out on a worker of its own, so they may reach the collector in either order.
    std::vector<std::string> posted = collector.posted();
    ASSERT_EQ(posted.size(), 2u);
    std::sort(posted.begin(), posted.end(), [](const std::string& a, const std::string& b) {
        return Entry::parse(a).size() > Entry::parse(b).size();
    });
    EXPECT_EQ(Entry::parse(posted[0]).size(), 2u);
    EXPECT_EQ(Entry::parse(posted[1])[0]["name"], "three");
    std::filesystem::remove_all(folder);
}

// The file never grows past its limit: the full one moves to FILE.1, the one before is gone, and
// the newest events are in the two.
TEST_F(Reports, TheJournalFileIsRotatedAtItsLimitKeepingOneOlderFile) {
    const std::filesystem::path folder = ::testing::TempDir() + "vexil-journal-rotation";
    std::filesystem::remove_all(folder);
    const auto lines = [&](const char* name) {
        std::vector<int> numbers;
        std::ifstream file(folder / name);
        for (std::string line; std::getline(file, line);) {
            numbers.push_back(Entry::parse(line)["n"].get<int>());
        }
        return numbers;
    };
    {
        ServiceJournal journal({.fileLimitBytes = 2048}, folder);
        for (int n = 0; n < 100; ++n) journal.Record("analytics", "event", {{"n", n}});
    }
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), 2048u);
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 2048u);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));
    const std::vector<int> older = lines("analytics.jsonl.1"), newer = lines("analytics.jsonl");
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(newer.back(), 99);
    EXPECT_EQ(older.back() + 1, newer.front()) << "nothing lost between the two";
    std::filesystem::remove_all(folder);
}

// A FIFO in place of the journal's file used to freeze the game at its first event. The test
// holds the FIFO's read end so that a writer which does not check gets through instead of
// blocking: nothing may go into the FIFO, and the events stay in memory.
TEST_F(Reports, AJournalFileThatIsNoFileIsLeftAloneAndEventsStayInMemory) {
    engine::LogCapture log;
    const std::filesystem::path folder = ::testing::TempDir() + "vexil-journal-fifo";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "analytics.jsonl").c_str(), 0644), 0);
    const int reader = ::open((folder / "analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
    {
        ServiceJournal journal({}, folder);
        journal.Record("analytics", "one");
        journal.Record("analytics", "two");
        EXPECT_EQ(journal.recent().size(), 2u);
    }
    char buffer[256];
    EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "nothing went into the FIFO";
    ::close(reader);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "analytics.jsonl"));
    std::filesystem::remove_all(folder);
}

// The journal's file is a name in the data folder: a configured path cannot lead out of it, and
// a configured time-out that is none is replaced.
TEST_F(Reports, TheJournalStaysInTheDataFolderWhateverTheSettingsSay) {
    engine::LogCapture log;
    for (const char* file : {"../../x", "/tmp/x", "sub/x", "..", "."}) {
        SCOPED_TRACE(file);
        const ServiceJournal journal({.file = file, .timeoutSeconds = 1e30f}, "/data");
        EXPECT_EQ(journal.settings().file, "analytics.jsonl");
        EXPECT_EQ(journal.settings().timeoutSeconds, 10.0f);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"../../x\" is not a file name"));
}

TEST_F(Reports, TheFirstRunDateIsReadWhenItParses) {
    struct Case {
        const char* stored;
        bool parsed;
    };
    for (const Case& c :
         {Case{"2026-03-01", true}, Case{"2026-03-01 08:30:00", true}, Case{"yesterday", false}}) {
        SCOPED_TRACE(c.stored);
        engine::LogCapture log;
        engine::Prefs::SetString(AnalyticsManager::FIRSTTIME, c.stored);
        auto* analytics = GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        EXPECT_EQ(analytics->firstTimeOnTheGame.has_value(), c.parsed);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "not a date"), !c.parsed);
        engine::Object::Destroy(analytics->gameObject());
        Step();
    }
}

TEST_F(Reports, TheSocialClientSendsItsActivationOnceStarted) {
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts);
        engine::LogCapture log;
        ServiceJournal::Install({.socialInitializes = starts});
        world.EmplaceService<SocialClient>();
        GameObject::Create("SocialManager")->AddComponent<SocialManager>();
        Step(2);

        const std::vector<Entry> entries = Entries();
        EXPECT_EQ(entries.size(), starts ? 1u : 0u);
        EXPECT_EQ(log.Contains("Failed to Initialize"), !starts);
    }
    // Once the client is up, a later manager only asks it for the event.
    world.EmplaceService<SocialClient>();
    ServiceJournal::Install({});
    GameObject::Create("SocialManager")->AddComponent<SocialManager>();
    Step(2);
    SocialClient::Current().SetGameShown(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    SocialClient::Current().SetGameShown(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameObject::Create("SocialManager")->AddComponent<SocialManager>();
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[1]["name"], "activate_app");
}

}  // namespace
}  // namespace game::test
