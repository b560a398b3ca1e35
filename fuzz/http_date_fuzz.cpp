// The HTTP date header of the network time check: any text is an exact HTTP date or nothing, and
// a date read back prints as the same text.

#include <chrono>

#include <fmt/format.h>

#include "fuzz/Fuzz.h"
#include "game/services/TimeFromToGoogle.h"

namespace {

// Printed from the calendar fields (a time_point of the system clock overflows its nanoseconds
// for years far from now).
std::string HttpDate(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[weekday{day}.c_encoding()],
                       unsigned{date.day()}, kMonths[unsigned{date.month()} - 1], int{date.year()},
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    const auto time = game::TimeFromToGoogle::ParseHttpDate(text);
    if (!time)
        return 0;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(*time);
    fuzz::Require(seconds == *time, "a date with a fraction of a second");
    fuzz::Require(HttpDate(seconds) == text, "a date that does not print back as it was read");
    return 0;
}
