#pragma once
// The network time check of the Gameplay scene: once per installation it compares the device's
// clock with the "date" header of a web server's answer and keeps the verdict and the difference
// in the store; from then on it offers "now" values that a player cannot move by setting the
// device clock. Nothing in the game asks for it yet: it is a service ready for such checks.
//
// The request goes to the configured address (NetworkTimeSettings, from config/game.json) on the
// HTTP client's worker, with a time-out: a request that never finishes is a failed one, so it
// can hold neither a worker nor the game's exit for ever. A failed request, an answer without
// the header or one whose header is not an HTTP date stores nothing, and the next start measures
// again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonRecord.h"
#include "game/core/SavedState.h"
#include "game/core/Singleton.h"
#include "game/core/WorldOwned.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace game {

struct NetworkTimeSettings {
    // The root page of a large, always-reachable web site (config/game.json names one); empty:
    // no check, which is what tests and benchmarks get unless they ask.
    std::string url;
    float timeoutSeconds = 5.0f;
    VEXIL_RECORD(NetworkTimeSettings, url, timeoutSeconds)
};

class TimeFromToGoogle : public SingletonMono<TimeFromToGoogle> {
public:
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    static constexpr std::string_view kVerdictKey = saved::clockVerdict.name;
    static constexpr std::string_view kDifferenceKey = saved::clockDifference.name;
    static constexpr int kAgreed = 1;
    static constexpr int kDisagreed = 2;
    static constexpr std::chrono::seconds kTolerance{60};

    // The server's time from the last good answer of this run; the minimum until then.
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        UtcTime GoogleTimeGMT = UtcTime::min();
    };
    static UtcTime& GoogleTimeGMT() { return WorldOwned<Shared>().GoogleTimeGMT; }

    bool isUsingUnbiasedTime = true;
    bool hasTimeGoogle = false;
    NetworkTimeSettings settings;  // layout data

    // The server time carried on by the game time since the start, or the device's UTC time.
    UtcTime TimeGoogle() const;
    // The unbiased local time, or the device's when the clock was found wrong.
    LocalTime Now() const;
    // The unbiased time in UTC, by the stored difference when there is one.
    UtcTime UtcNow() const;
    // The two agree within a minute either way, the minute itself included.
    static bool IsUsingUbbiasedTime(UtcTime googleTime, UtcTime unbiasedTime);

    // "Sun, 06 Nov 1994 08:49:37 GMT" and nothing else (the weekday must be the date's).
    static std::optional<UtcTime> ParseHttpDate(std::string_view text);

    // Whether a measurement is on its way (tests wait for it).
    bool measuring() const { return measuring_; }

    TimeFromToGoogle();
    ~TimeFromToGoogle() override;

protected:
    void Awake() override;

private:
    void StartMeasurement();
    void TakeAnswer(const engine::HttpResponse& answer);

    std::unique_ptr<engine::HttpClient> http_;
    bool measuring_ = false;
};

}  // namespace game
