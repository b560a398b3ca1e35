#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct SinkEntry {
    Log::SinkId id;
    LogSink sink;
};

// Built on first use, so logging from static initialisers works; never destroyed, so logging
// from static destructors does too.
struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    Log::SinkId nextId = 1;
    LogLevel minLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& State() {
    static auto* state = new LogState;
    return *state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    if (text == "error")
        return LogLevel::Error;
    if (text == "warn" || text == "warning")
        return LogLevel::Warning;
    if (text == "info")
        return LogLevel::Info;
    if (text == "debug")
        return LogLevel::Debug;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level < state.minLevel) {
        return;
    }
    if (state.stderrEnabled) {
        fmt::print(stderr, "[{}] {}\n", ToString(level), line);
    }
    for (const SinkEntry& entry : state.sinks) {
        entry.sink(level, line);
    }
}

Log::SinkId Log::AddSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back({state.nextId, std::move(sink)});
    return state.nextId++;
}

void Log::RemoveSink(SinkId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetMinLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minLevel = level;
}

LogLevel Log::minLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.minLevel;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

namespace {
bool StderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}
}  // namespace

// The sink may run on a worker thread while the test reads the lines.
struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture(bool silenceStderr)
    : shared_(std::make_shared<Shared>()), restoreStderr_(silenceStderr && StderrEnabled()) {
    sink_ = Log::AddSink([shared = shared_](LogLevel level, std::string_view text) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back({level, std::string(text)});
    });
    if (silenceStderr) {
        Log::SetStderrEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    if (restoreStderr_) {
        Log::SetStderrEnabled(true);
    }
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lines;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(shared_->mutex);
    return std::any_of(shared_->lines.begin(), shared_->lines.end(),
                       [&](const Line& line) { return line.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(shared_->mutex);
    return std::any_of(shared_->lines.begin(), shared_->lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(shared_->mutex);
    shared_->lines.clear();
}

}  // namespace engine
