#pragma once
// The game's analytics: one logging method per kind of event, each of which catches whatever
// goes wrong and writes it to the error log, so a report never reaches the player. Only the ad
// code logs through it (ad events of every format). Keeps its object for the whole run; a
// second copy destroys its own object.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/PersistentSingleton.h"
#include "game/core/SavedState.h"

namespace game {

struct AnalyticsEvent {
    static constexpr std::string_view ATT_SHOW = "att_show";
    static constexpr std::string_view ATT_SUCCESS = "att_success";
    static constexpr std::string_view PLAY_MODE = "play_mode";
};

class AnalyticsManager : public PersistentSingleton<AnalyticsManager> {
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::string_view FIRSTTIME = saved::firstTime.name;

    std::optional<Clock::time_point> firstTimeOnTheGame;  // the stored first-run date, if any
    Clock::time_point timeStart;

    void LogAdsEvent(std::string_view eventName, std::string_view placement,
                     std::string_view error);
    void LogCountEvent(std::string_view eventName);
    void LogModeSelect(std::string_view modeName);
    void LogSelectLevelVideoEvent(std::string_view levelIndex);
    void LogSelectLevelPaintEvent(std::string_view levelIndex);
    void LogLevelStartEvent(std::string_view mode, std::string_view level);
    void LogLevelCompleteEvent(std::string_view mode, std::string_view level);
    void LogPlayModeEvent(std::string_view mode);
    void ATTShow();
    void ATTSuccess();

protected:
    void Awake() override;
};

}  // namespace game
