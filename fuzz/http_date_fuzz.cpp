// The HTTP date header of the network time check: any text is an exact HTTP date or nothing, and
// a date read back prints as the same text.

#include <chrono>

#include <fmt/chrono.h>

#include "fuzz/Fuzz.h"
#include "game/services/TimeFromToGoogle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    const auto time = game::TimeFromToGoogle::ParseHttpDate(text);
    if (!time) return 0;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(*time);
    fuzz::Require(seconds == *time, "a date with a fraction of a second");
    fuzz::Require(fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", seconds) == text,
                  "a date that does not print back as it was read");
    return 0;
}
