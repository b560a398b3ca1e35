#pragma once
// Where the analytics, attribution and social clients send what they report: one JSON line per
// event (time, service, name, fields) appended to a file beside the saved store (rotated at
// `fileLimitBytes`, one older file kept), and, when a
// collector address is configured, posted to it in batches. The most recent entries are kept in
// memory too, for the tests and the diagnostics. A service of the World.
//
//   ServiceJournal::Current().Record("analytics", "ad_impression", {{"params", params}});
//
// Reports are fire-and-forget: a file that cannot be written or a collector that does not
// answer is logged once and the game goes on.

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonRecord.h"

namespace engine {
class HttpClient;
}

namespace game {

// The deployment settings of the reporting services ("analytics" in the configuration).
struct AnalyticsSettings {
    std::string file = "analytics.jsonl";  // in the data folder; empty: memory only
    std::string collectorUrl;              // batches are posted here; empty: not posted
    int batchSize = 20;
    float timeoutSeconds = 10.0f;
    // The names the revenue reports give the two ad networks.
    std::string mediationPlatform = "Mediation";
    std::string mediationAttributionCode = "mediation";
    std::string secondNetworkAttributionCode = "second_network";
    bool socialInitializes = true;  // the social client's start succeeds
    // The file is bounded: a line that would take it past this many bytes first moves it to
    // FILE.1 (replacing the older one), so at most about twice this is kept.
    int fileLimitBytes = 1 << 20;
    VEXIL_RECORD(AnalyticsSettings, file, collectorUrl, batchSize, timeoutSeconds,
                 mediationPlatform, mediationAttributionCode, secondNetworkAttributionCode,
                 socialInitializes, fileLimitBytes)
};

class ServiceJournal {
public:
    using Entry = nlohmann::ordered_json;
    static constexpr size_t kRecentEntries = 256;

    // `folder` holds the file; empty: the entries stay in memory.
    ServiceJournal(AnalyticsSettings settings, std::filesystem::path folder);
    ~ServiceJournal();

    // The current World's journal; the first use installs one with the default settings beside
    // the saved store (in memory when the store has no file).
    static ServiceJournal& Current();
    // Replaces the current World's journal.
    static ServiceJournal& Install(AnalyticsSettings settings);

    void Record(std::string_view service, std::string_view name, Entry fields = Entry::object());

    const std::deque<Entry>& recent() const { return recent_; }
    const AnalyticsSettings& settings() const { return settings_; }

private:
    void Append(const Entry& entry);
    void RotateBefore(size_t lineBytes);
    void Post();

    AnalyticsSettings settings_;
    std::filesystem::path file_;
    std::unique_ptr<engine::HttpClient> http_;
    std::deque<Entry> recent_;
    Entry batch_ = Entry::array();
    bool fileFailed_ = false;
};

}  // namespace game
