#pragma once
// The device's wall clock in local time, which the player can set: whatever reads calendar days
// (the daily gift) asks it rather than the system directly, so that scenarios and tests can move
// the clock. An override shifts the clock to a chosen local time; it then runs on from there with
// real time, as a device clock that was set by hand. The override is the process's, not a
// World's: set it and reset it around the run that needs it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Exactly `width` decimal digits at `at` of `text` (no sign, no space), as dates and times are
// written; none when the text is shorter or another character stands there.
std::optional<int> ReadDigits(std::string_view text, std::size_t at, std::size_t width);

class DeviceClock {
public:
    using LocalTime = std::chrono::local_seconds;
    using LocalDate = std::chrono::local_days;

    static LocalTime Now();
    static LocalDate Today() { return std::chrono::floor<std::chrono::days>(Now()); }
    // The same moment in UTC: Now() less the device's offset from UTC.
    static std::chrono::sys_seconds UtcNow();
    // Local time minus UTC (+7 h in Bangkok), from the system's zone unless one is set.
    static std::chrono::seconds UtcOffset();
    // Pretends the device is in a zone this far from UTC; nullopt goes back to the system's.
    static void SetUtcOffset(std::optional<std::chrono::seconds> offset);

    // From now on the clock reads `at`, and runs on from there.
    static void Set(LocalTime at);
    // Back to the system's clock.
    static void Reset();

    // "YYYY-MM-DD HH:MM" (or "YYYY-MM-DD" for midnight), a real calendar date; nothing else.
    static std::optional<LocalTime> Parse(std::string_view text);
    // "YYYY-MM-DD", which ParseDate reads back to the same day.
    static std::string FormatDate(LocalDate date);
    static std::optional<LocalDate> ParseDate(std::string_view text);
};

}  // namespace engine
