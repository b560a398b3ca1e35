#include "game/services/AnalyticsManager.h"

#include <exception>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "game/services/ReportingClients.h"

namespace game {

namespace {

// Reports must never stop the game: whatever a client throws ends in the error log.
template <class Report>
void Safely(std::string_view what, Report report) {
    try {
        report();
    } catch (const std::exception& error) {
        engine::Log::Error("analytics: {} failed: {}", what, error.what());
    }
}

// A stored date as "YYYY-MM-DD" with an optional " HH:MM:SS", in local time.
std::optional<AnalyticsManager::Clock::time_point> ParseDate(const std::string& text) {
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%d");
    if (in.fail()) {
        return std::nullopt;
    }
    if (!in.eof()) {
        in >> std::get_time(&parts, " %H:%M:%S");
        if (in.fail()) {
            return std::nullopt;
        }
    }
    parts.tm_isdst = -1;
    const std::time_t when = std::mktime(&parts);
    if (when == -1) {
        return std::nullopt;
    }
    return AnalyticsManager::Clock::from_time_t(when);
}

}  // namespace

void AnalyticsManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    if (SavedState::Has(saved::firstTime)) {
        const std::string stored = SavedState::Get(saved::firstTime);
        firstTimeOnTheGame = ParseDate(stored);
        if (!firstTimeOnTheGame) {
            engine::Log::Error("analytics: \"{}\" holds \"{}\", which is not a date", FIRSTTIME,
                               stored);
        }
    }
    timeStart = Clock::now();
}

void AnalyticsManager::LogAdsEvent(std::string_view eventName, std::string_view placement,
                                   std::string_view error) {
    Safely(eventName, [&] {
        Analytics::LogEvent(eventName,
                            {{"placement", std::string(placement)}, {"error", std::string(error)}});
    });
}

void AnalyticsManager::LogCountEvent(std::string_view eventName) {
    Safely(eventName, [&] { Analytics::LogEvent(eventName); });
}

void AnalyticsManager::LogModeSelect(std::string_view modeName) {
    Safely("mode_select", [&] {
        Analytics::LogEvent("mode_select", {{"mode", std::string(modeName)}});
    });
}

void AnalyticsManager::LogSelectLevelVideoEvent(std::string_view levelIndex) {
    Safely("video_select_level", [&] {
        Analytics::LogEvent("video_select_level", {{"level", std::string(levelIndex)}});
    });
}

void AnalyticsManager::LogSelectLevelPaintEvent(std::string_view levelIndex) {
    Safely("paint_select_level", [&] {
        Analytics::LogEvent("paint_select_level", {{"level", std::string(levelIndex)}});
    });
}

void AnalyticsManager::LogLevelStartEvent(std::string_view mode, std::string_view level) {
    Safely(mode, [&] { Analytics::LogEvent(mode, {{"level", std::string(level)}}); });
}

void AnalyticsManager::LogLevelCompleteEvent(std::string_view mode, std::string_view level) {
    Safely(mode, [&] { Analytics::LogEvent(mode, {{"level", std::string(level)}}); });
}

void AnalyticsManager::LogPlayModeEvent(std::string_view mode) {
    Safely(AnalyticsEvent::PLAY_MODE, [&] {
        Analytics::LogEvent(AnalyticsEvent::PLAY_MODE, {{"mode", std::string(mode)}});
    });
}

void AnalyticsManager::ATTShow() {
    Safely(AnalyticsEvent::ATT_SHOW, [] { Analytics::LogEvent(AnalyticsEvent::ATT_SHOW); });
}

void AnalyticsManager::ATTSuccess() {
    Safely(AnalyticsEvent::ATT_SUCCESS, [] { Analytics::LogEvent(AnalyticsEvent::ATT_SUCCESS); });
}

}  // namespace game
