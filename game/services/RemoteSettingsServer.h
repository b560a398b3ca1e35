#pragma once
// The remote-settings service and its suite's readiness check, as this desktop build has them: a
// client that fetches one JSON object of keys and values from a configured address, keeps the
// registered defaults, the fetched and the active values apart, and reports how the last fetch
// went. A service of the World, so every test and run starts from its own settings.
//
// The address is an http(s):// or file:// URL, fetched on a worker thread, or a plain path of a
// file, read at once (a configuration file's relative path is made absolute beside that file
// when it is read; this default, config/remote-settings.json, is relative to the project
// folder: the file is shipped, so the game runs with no server). An http answer 429 throttles
// further fetches until the time its Retry-After header names. What a scenario sets (`remote KEY
// VALUE`) is laid over whatever the address answers, as text, like any value such a server sends.
//
//   server.SetDefaults(defaults);
//   server.Fetch(owner, 0, [](FetchTask task) { ... server.info() ... });
//   server.Activate();
//   int seconds = server.GetValue("inter_ad_capping_time").Number().value_or(12);

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Liveness.h"
#include "engine/core/Object.h"
#include "engine/platform/JsonRecord.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace game {

struct RemoteServerSettings {
    std::string url = "config/remote-settings.json";
    bool online = true;         // the device reaches the network
    float readySeconds = 1.0f;  // the suite's first readiness check answers this late
    float fetchSeconds = 0.5f;  // a fetch takes at least this long (the server's round trip)
    float timeoutSeconds = 10.0f;
    std::map<std::string, std::string, std::less<>> answers;  // laid over the fetched values
    VEXIL_RECORD(RemoteServerSettings, url, online, readySeconds, fetchSeconds, timeoutSeconds,
                 answers)
};

enum class DependencyStatus { Available, Unavailable };
enum class FetchTask { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Pending, Success, Failure };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    using Clock = std::chrono::system_clock;
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    Clock::time_point fetchTime;         // of the last successful fetch
    Clock::time_point throttledEndTime;  // when a throttled client may fetch again
};

// One value as the service holds it: a JSON number, boolean or text. Servers of this kind often
// send everything as text, so text that reads as a number or a boolean is taken as one.
class RemoteValue {
public:
    RemoteValue() = default;
    explicit RemoteValue(nlohmann::json value) : value_(std::move(value)) {}

    bool has() const { return !value_.is_null(); }
    std::optional<double> Number() const;
    std::optional<bool> Boolean() const;
    std::optional<std::string> Text() const;
    // The value as the log shows it.
    std::string Dump() const { return value_.dump(); }

private:
    nlohmann::json value_;
};

class RemoteSettingsServer {
public:
    using Values = std::map<std::string, nlohmann::json, std::less<>>;
    using FetchDone = std::function<void(FetchTask)>;

    explicit RemoteSettingsServer(RemoteServerSettings settings);
    ~RemoteSettingsServer();

    // An answer's body as values: null when it is not a JSON object.
    static std::optional<Values> ParseAnswer(std::string_view body);
    // A Retry-After header's seconds (>= 0): a default when it is not a whole number.
    static int RetryAfterSeconds(std::string_view header);

    // The current World's service (a default one is installed on first use).
    static RemoteSettingsServer& Current();

    // The suite's readiness check: the answer comes on the main thread, unless `owner` is gone.
    void CheckDependencies(engine::Object* owner, std::function<void(DependencyStatus)> answer);

    void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    // Fetches unless the values fetched last are younger than `cacheExpirationSeconds`; `done`
    // runs on the main thread, unless `owner` (when one is given) is gone by then.
    void Fetch(engine::Object* owner, double cacheExpirationSeconds, FetchDone done);
    // The fetched values become the active ones.
    void Activate();
    // The active value of `key`, else its registered default, else none.
    RemoteValue GetValue(std::string_view key) const;
    const FetchInfo& info() const { return info_; }

    bool online() const { return settings_.online; }
    void SetOnline(bool online) { settings_.online = online; }
    void SetAnswer(std::string key, std::string value);
    const RemoteServerSettings& settings() const { return settings_; }
    // Forcing the service, for scenarios: every fetch from now on fails; the server throttles
    // this client for `seconds`; the suite's readiness check never answers.
    void ForceFailure() { failing_ = true; }
    void Throttle(float seconds);
    void NeverReady() { neverReady_ = true; }

private:
    void Request();
    void Finish(FetchTask task, LastFetchStatus status, FetchFailureReason reason);
    void TakeAnswer(const engine::HttpResponse& answer);
    void TakeBody(std::string_view body);

    struct Waiter {
        engine::Ref<engine::Object> owner;
        bool bound;  // a caller without an owner is always answered
        FetchDone done;
    };

    RemoteServerSettings settings_;
    std::unique_ptr<engine::HttpClient> http_;
    Values defaults_, fetched_, active_;
    FetchInfo info_;
    std::vector<Waiter> waiting_;   // callers of the fetch in flight
    std::optional<float> readyAt_;  // real time of the suite's readiness, once checked
    bool failing_ = false;
    bool neverReady_ = false;
    engine::LifeToken alive_;
};

}  // namespace game
