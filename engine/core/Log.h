#pragma once

// The process-wide log. Lines go to every sink at or above the minimum level; the default sink
// writes to stderr with a level prefix. Safe to call from worker threads: sinks are called under
// one lock, so a sink must not log itself.

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);
// "error", "warn" (or "warning"), "info", "debug"; nullopt for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    using SinkId = int;

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view line);

    static SinkId AddSink(LogSink sink);
    static void RemoveSink(SinkId id);
    static void SetMinLevel(LogLevel level);  // default: Info
    static LogLevel minLevel();
    // Quietens stderr (tests that expect errors, the headless benchmark); added sinks still run.
    static void SetStderrEnabled(bool enabled);
};

// Collects the lines logged while it lives, for tests and scenario checks.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // Whether some line at `level` (any level when not given) contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    Log::SinkId sink_;
    bool restoreStderr_;
};

}  // namespace engine
