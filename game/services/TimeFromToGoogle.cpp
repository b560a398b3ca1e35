#include "game/services/TimeFromToGoogle.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UnbiasedTime.h"

namespace game {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
std::optional<unsigned> IndexOf(const std::array<std::string_view, N>& names,
                                std::string_view name) {
    for (unsigned i = 0; i < N; ++i) {
        if (names[i] == name)
            return i;
    }
    return std::nullopt;
}

milliseconds SecondsAsDuration(double seconds) {
    return milliseconds{static_cast<long long>(seconds * 1000.0)};
}

TimeFromToGoogle::LocalTime DeviceLocalNow() {
    return TimeFromToGoogle::LocalTime{engine::DeviceClock::Now().time_since_epoch()};
}

// The unbiased local time read as if it were UTC: what the stored difference is taken against.
milliseconds SinceEpoch(TimeFromToGoogle::LocalTime local) {
    return local.time_since_epoch();
}

}  // namespace

TimeFromToGoogle::TimeFromToGoogle() = default;
TimeFromToGoogle::~TimeFromToGoogle() = default;

std::optional<TimeFromToGoogle::UtcTime> TimeFromToGoogle::ParseHttpDate(std::string_view text) {
    // ddd, dd MMM yyyy HH:mm:ss 'GMT'
    constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";
    if (text.size() != kShape.size() || text.substr(3, 2) != ", " || text[7] != ' ' ||
        text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':' ||
        text.substr(25) != " GMT") {
        return std::nullopt;
    }
    const auto weekday = IndexOf(kWeekdays, text.substr(0, 3));
    const auto month = IndexOf(kMonths, text.substr(8, 3));
    const auto d = engine::ReadDigits(text, 5, 2), y = engine::ReadDigits(text, 12, 4);
    const auto h = engine::ReadDigits(text, 17, 2), m = engine::ReadDigits(text, 20, 2),
               s = engine::ReadDigits(text, 23, 2);
    if (!weekday || !month || !d || !y || !h || !m || !s || *h > 23 || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, std::chrono::month{*month + 1},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok() || std::chrono::weekday{sys_days{date}}.c_encoding() != *weekday) {
        return std::nullopt;
    }
    return UtcTime{sys_days{date} + hours{*h} + minutes{*m} + seconds{*s}};
}

bool TimeFromToGoogle::IsUsingUbbiasedTime(UtcTime googleTime, UtcTime unbiasedTime) {
    const milliseconds difference = googleTime - unbiasedTime;
    return abs(difference) <= kTolerance;
}

TimeFromToGoogle::UtcTime TimeFromToGoogle::TimeGoogle() const {
    if (hasTimeGoogle)
        return GoogleTimeGMT() + SecondsAsDuration(engine::Time::time());
    return UtcTime{milliseconds{engine::DeviceClock::UtcNow().time_since_epoch()}};
}

TimeFromToGoogle::LocalTime TimeFromToGoogle::Now() const {
    return isUsingUnbiasedTime ? engine::UnbiasedTime::Now() : DeviceLocalNow();
}

TimeFromToGoogle::UtcTime TimeFromToGoogle::UtcNow() const {
    const milliseconds unbiased = SinceEpoch(engine::UnbiasedTime::Now());
    const float difference = SavedState::Get(saved::clockDifference);
    // A stored difference of centuries is no measurement (and would overflow the milliseconds).
    constexpr float kLongestDifference = 1e10f;
    if (difference != 0.0f && std::fabs(difference) <= kLongestDifference)
        return UtcTime{unbiased - SecondsAsDuration(difference)};
    return UtcTime{unbiased - duration_cast<milliseconds>(engine::DeviceClock::UtcOffset())};
}

void TimeFromToGoogle::Awake() {
    switch (SavedState::Get(saved::clockVerdict)) {
        case kDisagreed:
            isUsingUnbiasedTime = false;
            break;
        case kAgreed:
            isUsingUnbiasedTime = true;
            break;
        case 0:
            StartMeasurement();
            break;
        default:
            break;
    }
}

void TimeFromToGoogle::StartMeasurement() {
    if (settings.url.empty()) {
        engine::Log::Info(
            "TimeFromToGoogle: no time server is configured; the clock is not checked");
        return;
    }
    if (!engine::Reachability::IsReachable()) {
        engine::Log::Info("TimeFromToGoogle: no network; the clock is checked at the next start");
        return;
    }
    if (!http_)
        http_ = std::make_unique<engine::HttpClient>();
    measuring_ = true;
    http_->Send({.url = settings.url, .timeoutSeconds = settings.timeoutSeconds},
                [this](const engine::HttpResponse& answer) { TakeAnswer(answer); });
}

void TimeFromToGoogle::TakeAnswer(const engine::HttpResponse& answer) {
    measuring_ = false;
    const std::string_view header = answer.Header("date");
    if (header.empty()) {
        hasTimeGoogle = false;
        engine::Log::Warn("TimeFromToGoogle: no server time ({}); measured again at the next start",
                          answer.error.empty() ? "the answer has no date" : answer.error);
        return;
    }
    const std::optional<UtcTime> serverTime = ParseHttpDate(header);
    if (!serverTime) {
        hasTimeGoogle = false;
        engine::Log::Warn(
            "TimeFromToGoogle: the date '{}' is not an HTTP date; measured again at "
            "the next start",
            header);
        return;
    }
    GoogleTimeGMT() = *serverTime;
    const milliseconds unbiasedLocal = SinceEpoch(engine::UnbiasedTime::Now());
    const duration<double> difference = unbiasedLocal - GoogleTimeGMT().time_since_epoch();
    SavedState::Set(saved::clockDifference, static_cast<float>(difference.count()));
    const UtcTime unbiasedUtc{unbiasedLocal -
                              duration_cast<milliseconds>(engine::DeviceClock::UtcOffset())};
    const bool agreed = IsUsingUbbiasedTime(GoogleTimeGMT(), unbiasedUtc);
    SavedState::Set(saved::clockVerdict, agreed ? kAgreed : kDisagreed);
    isUsingUnbiasedTime = agreed;
    hasTimeGoogle = true;
    engine::Log::Info("TimeFromToGoogle: the device clock {} the server's ({:.0f} s from UTC)",
                      agreed ? "agrees with" : "differs from", difference.count());
}

}  // namespace game
