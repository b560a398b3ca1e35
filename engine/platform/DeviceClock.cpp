#include "engine/platform/DeviceClock.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace {

using namespace std::chrono;

// How far the set clock is from the system's.
seconds& Offset() {
    static seconds offset{0};
    return offset;
}

std::optional<seconds>& ZoneOverride() {
    static std::optional<seconds> zone;
    return zone;
}

seconds SystemUtcOffset(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return seconds{local.tm_gmtoff};
}

local_seconds SystemLocalNow() {
    const sys_seconds now = floor<seconds>(system_clock::now());
    const seconds zone = ZoneOverride().value_or(SystemUtcOffset(system_clock::to_time_t(now)));
    return local_seconds{now.time_since_epoch() + zone};
}

}  // namespace

std::optional<int> ReadDigits(std::string_view text, std::size_t at, std::size_t width) {
    if (text.size() < at + width)
        return std::nullopt;
    // Digits only: from_chars alone would also take a sign ("10:-0:00").
    for (std::size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + width, value);
    if (error != std::errc{} || end != first + width)
        return std::nullopt;
    return value;
}

DeviceClock::LocalTime DeviceClock::Now() {
    return SystemLocalNow() + Offset();
}

seconds DeviceClock::UtcOffset() {
    return ZoneOverride().value_or(SystemUtcOffset(system_clock::to_time_t(system_clock::now())));
}

sys_seconds DeviceClock::UtcNow() {
    return sys_seconds{Now().time_since_epoch() - UtcOffset()};
}

void DeviceClock::SetUtcOffset(std::optional<seconds> offset) {
    ZoneOverride() = offset;
}

void DeviceClock::Set(LocalTime at) {
    Offset() = at - SystemLocalNow();
}

void DeviceClock::Reset() {
    Offset() = seconds{0};
}

std::optional<DeviceClock::LocalDate> DeviceClock::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = ReadDigits(text, 0, 4);
    const auto m = ReadDigits(text, 5, 2);
    const auto d = ReadDigits(text, 8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const year_month_day date{year{*y}, month(static_cast<unsigned>(*m)),
                              day(static_cast<unsigned>(*d))};
    if (!date.ok())
        return std::nullopt;
    return local_days{date};
}

std::optional<DeviceClock::LocalTime> DeviceClock::Parse(std::string_view text) {
    const auto date = ParseDate(text.substr(0, 10));
    if (!date)
        return std::nullopt;
    if (text.size() == 10)
        return LocalTime{*date};
    if (text.size() != 16 || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    const auto h = ReadDigits(text, 11, 2);
    const auto min = ReadDigits(text, 14, 2);
    if (!h || !min || *h > 23 || *min > 59)
        return std::nullopt;
    return *date + hours{*h} + minutes{*min};
}

std::string DeviceClock::FormatDate(LocalDate date) {
    const year_month_day ymd{date};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
}

}  // namespace engine
