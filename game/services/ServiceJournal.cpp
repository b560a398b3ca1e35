#include "game/services/ServiceJournal.h"

#include <chrono>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "game/core/SavedState.h"

namespace game {

namespace {

std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z",
                       fmt::gmtime(std::chrono::system_clock::to_time_t(now)), millis);
}

std::filesystem::path StoreFolder() {
    const std::filesystem::path& store = SavedState::File();
    return store.empty() ? std::filesystem::path{} : store.parent_path();
}

// The journal is a file of the data folder: a name, never a path that could lead out of it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

ServiceJournal::ServiceJournal(AnalyticsSettings settings, std::filesystem::path folder)
    : settings_(std::move(settings)), http_(std::make_unique<engine::HttpClient>()) {
    if (!settings_.file.empty() && !IsPlainFileName(settings_.file)) {
        const std::string fallback = AnalyticsSettings{}.file;
        engine::Log::Warn(
            "analytics: file \"{}\" is not a file name in the data folder; {} is used",
            settings_.file, fallback);
        settings_.file = fallback;
    }
    settings_.timeoutSeconds =
        engine::HttpRequest::CheckedTimeout(settings_.timeoutSeconds, "analytics: timeoutSeconds");
    if (!folder.empty() && !settings_.file.empty()) {
        file_ = folder / settings_.file;
    }
    if (settings_.fileLimitBytes < 1024) {
        const int fallback = AnalyticsSettings{}.fileLimitBytes;
        engine::Log::Warn("analytics: a file limit of {} bytes is too small; {} is used",
                          settings_.fileLimitBytes, fallback);
        settings_.fileLimitBytes = fallback;
    }
    if (settings_.batchSize < 1) {
        engine::Log::Warn("analytics: a batch size of {} means no batches; 1 is used",
                          settings_.batchSize);
        settings_.batchSize = 1;
    }
}

ServiceJournal::~ServiceJournal() {
    if (!batch_.empty()) {
        Post();
    }
}

ServiceJournal& ServiceJournal::Current() {
    engine::World* world = engine::World::Current();
    if (ServiceJournal* journal = world->GetService<ServiceJournal>()) {
        return *journal;
    }
    return Install(AnalyticsSettings{});
}

ServiceJournal& ServiceJournal::Install(AnalyticsSettings settings) {
    return *engine::World::Current()->EmplaceService<ServiceJournal>(std::move(settings),
                                                                     StoreFolder());
}

void ServiceJournal::Record(std::string_view service, std::string_view name, Entry fields) {
    Entry entry = {{"time", NowText()}, {"service", service}, {"name", name}};
    for (auto& [key, value] : fields.items()) {
        entry[key] = std::move(value);
    }
    Append(entry);
    if (!settings_.collectorUrl.empty()) {
        batch_.push_back(entry);
        if (static_cast<int>(batch_.size()) >= settings_.batchSize) {
            Post();
        }
    }
    recent_.push_back(std::move(entry));
    if (recent_.size() > kRecentEntries) {
        recent_.pop_front();
    }
}

void ServiceJournal::Append(const Entry& entry) {
    if (file_.empty() || fileFailed_) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    const std::string line = entry.dump(-1, ' ', false, Entry::error_handler_t::replace) + '\n';
    RotateBefore(line.size());
    // Regular files only, and the write's own result (a full disk shows when the file closes).
    const engine::IoStatus written = engine::AppendFile(file_, line);
    if (!written.ok()) {
        fileFailed_ = true;
        engine::Log::Warn("analytics: {}; events are kept in memory only", written.error);
    }
}

void ServiceJournal::RotateBefore(size_t lineBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (error || size == 0 || size + lineBytes <= static_cast<size_t>(settings_.fileLimitBytes)) {
        return;
    }
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, error);
    if (error) {
        engine::Log::Warn("analytics: cannot move {} aside ({}); it grows on", file_.string(),
                          error.message());
    }
}

void ServiceJournal::Post() {
    const std::string url = settings_.collectorUrl;
    http_->Send({.url = url,
                 .body = std::exchange(batch_, Entry::array()).dump(),
                 .post = true,
                 .timeoutSeconds = settings_.timeoutSeconds},
                [url](const engine::HttpResponse& answer) {
                    if (!answer.ok()) {
                        engine::Log::Warn(
                            "analytics: the collector {} did not take a batch ({})", url,
                            answer.error.empty() ? std::to_string(answer.status) : answer.error);
                    }
                });
}

}  // namespace game
