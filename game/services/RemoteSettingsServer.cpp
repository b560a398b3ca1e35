#include "game/services/RemoteSettingsServer.h"

#include <charconv>

#include "engine/app/AssetRoot.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Reachability.h"

namespace game {

namespace {

// How long a throttled client waits when the server names no time.
constexpr int kDefaultThrottleSeconds = 60;

bool IsNetworkAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool IsUrl(std::string_view url) {
    return IsNetworkAddress(url) || url.starts_with("file://");
}

std::optional<double> ParseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

int RemoteSettingsServer::RetryAfterSeconds(std::string_view header) {
    int seconds = 0;
    const auto [end, error] =
        std::from_chars(header.data(), header.data() + header.size(), seconds);
    return error == std::errc() && seconds >= 0 ? seconds : kDefaultThrottleSeconds;
}

std::optional<RemoteSettingsServer::Values> RemoteSettingsServer::ParseAnswer(
    std::string_view body) {
    // Bounded nesting: the conversion below recurses once per level.
    const nlohmann::json values = engine::ParseJsonText(body);
    if (!values.is_object()) {
        return std::nullopt;
    }
    return values.get<Values>();
}

std::optional<double> RemoteValue::Number() const {
    if (value_.is_number()) {
        return value_.get<double>();
    }
    return value_.is_string() ? ParseNumber(value_.get_ref<const std::string&>()) : std::nullopt;
}

std::optional<bool> RemoteValue::Boolean() const {
    if (value_.is_boolean()) {
        return value_.get<bool>();
    }
    if (value_.is_number_integer() && (value_ == 0 || value_ == 1)) {
        return value_ == 1;
    }
    if (value_.is_string()) {
        const auto& text = value_.get_ref<const std::string&>();
        if (text == "true" || text == "1") {
            return true;
        }
        if (text == "false" || text == "0") {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RemoteValue::Text() const {
    if (value_.is_string()) {
        return value_.get<std::string>();
    }
    return std::nullopt;
}

namespace {

// A configured delay outside [0, 60] s (or not a number) would stall the boot or mean nothing.
void CheckDelay(float& seconds, float fallback, std::string_view name) {
    if (!(seconds >= 0 && seconds <= 60)) {
        engine::Log::Warn("remote settings: {} = {} is out of range [0, 60]; using {}", name,
                          seconds, fallback);
        seconds = fallback;
    }
}

RemoteServerSettings Checked(RemoteServerSettings settings) {
    const RemoteServerSettings defaults;
    CheckDelay(settings.readySeconds, defaults.readySeconds, "readySeconds");
    CheckDelay(settings.fetchSeconds, defaults.fetchSeconds, "fetchSeconds");
    settings.timeoutSeconds = engine::HttpRequest::CheckedTimeout(
        settings.timeoutSeconds, "remote settings: timeoutSeconds");
    return settings;
}

}  // namespace

RemoteSettingsServer::RemoteSettingsServer(RemoteServerSettings settings)
    : settings_(Checked(std::move(settings))), http_(std::make_unique<engine::HttpClient>()) {}

RemoteSettingsServer::~RemoteSettingsServer() = default;

RemoteSettingsServer& RemoteSettingsServer::Current() {
    engine::World* world = engine::World::Current();
    if (RemoteSettingsServer* server = world->GetService<RemoteSettingsServer>()) {
        return *server;
    }
    return *world->EmplaceService<RemoteSettingsServer>(RemoteServerSettings{});
}

void RemoteSettingsServer::CheckDependencies(engine::Object* owner,
                                             std::function<void(DependencyStatus)> answer) {
    if (neverReady_) {
        engine::Log::Warn("remote settings: the suite never becomes ready (forced)");
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (!readyAt_) {
        readyAt_ = now + settings_.readySeconds;
    }
    engine::DelayedCall(
        std::max(*readyAt_ - now, 0.0f),
        [answer = std::move(answer)] { answer(DependencyStatus::Available); },
        engine::TimeMode::Realtime, owner);
}

void RemoteSettingsServer::Fetch(engine::Object* owner, double cacheExpirationSeconds,
                                 FetchDone done) {
    waiting_.push_back({owner, owner != nullptr, std::move(done)});
    if (info_.lastFetchStatus == LastFetchStatus::Pending) {
        return;  // answered with the fetch in flight
    }
    const auto now = FetchInfo::Clock::now();
    const bool fresh =
        info_.lastFetchStatus == LastFetchStatus::Success &&
        now - info_.fetchTime < std::chrono::duration<double>(cacheExpirationSeconds);
    if (fresh) {
        Finish(FetchTask::Completed, LastFetchStatus::Success, FetchFailureReason::None);
        return;
    }
    if (now < info_.throttledEndTime) {
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled);
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The World may replace this service before the call is due.
    engine::DelayedCall(
        settings_.fetchSeconds,
        [this, alive = alive_.watch()] {
            if (alive) {
                Request();
            }
        },
        engine::TimeMode::Realtime);
}

void RemoteSettingsServer::Throttle(float seconds) {
    info_.throttledEndTime =
        FetchInfo::Clock::now() + std::chrono::duration_cast<FetchInfo::Clock::duration>(
                                      std::chrono::duration<float>(seconds));
}

void RemoteSettingsServer::Request() {
    if (failing_) {
        engine::Log::Warn("remote settings: the server fails (forced)");
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
        return;
    }
    const bool reachable = settings_.online && (!IsNetworkAddress(settings_.url) ||
                                                engine::Reachability::IsReachable());
    if (!reachable) {
        engine::Log::Warn("remote settings: no network");
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
        return;
    }
    if (IsUrl(settings_.url)) {
        http_->Send({.url = settings_.url, .timeoutSeconds = settings_.timeoutSeconds},
                    [this](const engine::HttpResponse& answer) { TakeAnswer(answer); });
        return;
    }
    // A shipped file is read at once: it is small and needs no network.
    std::filesystem::path file = settings_.url;
    if (file.is_relative()) {
        file = engine::AssetRoot::ProjectFolder() / file;
    }
    // The same cap as an answer over HTTP; a FIFO or a device here fails at once.
    const engine::FileContents read =
        engine::ReadFile(file, engine::HttpRequest::kDefaultMaxBodyBytes);
    if (!read.ok()) {
        engine::Log::Warn("remote settings: cannot read {}{}", file.string(),
                          read.error.empty() ? "" : " (" + read.error + ")");
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
        return;
    }
    TakeBody(read.text);
}

void RemoteSettingsServer::TakeAnswer(const engine::HttpResponse& answer) {
    if (answer.status == 429) {
        info_.throttledEndTime =
            FetchInfo::Clock::now() +
            std::chrono::seconds(RetryAfterSeconds(answer.Header("retry-after")));
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled);
        return;
    }
    if (!answer.ok()) {
        engine::Log::Warn("remote settings: {} answered {}", settings_.url,
                          answer.error.empty() ? std::to_string(answer.status) : answer.error);
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
        return;
    }
    TakeBody(answer.body);
}

void RemoteSettingsServer::TakeBody(std::string_view body) {
    std::optional<Values> values = ParseAnswer(body);
    if (!values) {
        engine::Log::Warn("remote settings: the answer of {} is not a JSON object", settings_.url);
        Finish(FetchTask::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
        return;
    }
    fetched_ = std::move(*values);
    for (const auto& [key, text] : settings_.answers) {
        fetched_.insert_or_assign(key, text);
    }
    info_.fetchTime = FetchInfo::Clock::now();
    Finish(FetchTask::Completed, LastFetchStatus::Success, FetchFailureReason::None);
}

void RemoteSettingsServer::Finish(FetchTask task, LastFetchStatus status,
                                  FetchFailureReason reason) {
    info_.lastFetchStatus = status;
    info_.lastFetchFailureReason = reason;
    // A caller may fetch again from its callback; it waits for a fetch of its own.
    std::vector<Waiter> waiting = std::exchange(waiting_, {});
    for (Waiter& waiter : waiting) {
        if (!waiter.bound || waiter.owner) {
            waiter.done(task);
        }
    }
}

void RemoteSettingsServer::Activate() {
    active_ = fetched_;
}

RemoteValue RemoteSettingsServer::GetValue(std::string_view key) const {
    for (const Values* values : {&active_, &defaults_}) {
        if (const auto found = values->find(key); found != values->end()) {
            return RemoteValue(found->second);
        }
    }
    return {};
}

void RemoteSettingsServer::SetAnswer(std::string key, std::string value) {
    settings_.answers.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace game
