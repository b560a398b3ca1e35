#pragma once
// The device's local time corrected for changes of the device clock: a player who sets the clock
// ahead by a day does not move it. It keeps an anchor, one reading of the device clock taken
// beside one of the machine's clock since boot (which nobody can set and which runs on while the
// machine sleeps), and answers the anchor's local time plus the time since boot that has passed
// since then. Offset() is how far that answer is from the device clock: the device's moves since
// the anchor was taken.
//
// The anchor is kept in the saved store with the machine's boot id, so a change made while the
// game was closed is seen too; after a restart of the machine the time since boot starts again,
// the anchor cannot be carried over, and the device clock is trusted afresh.
//
//   UnbiasedTime::LocalTime now = UnbiasedTime::Now();

#include <chrono>
#include <optional>
#include <string>

namespace engine {

class UnbiasedTime {
public:
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;
    static constexpr const char* kStoreKey = "unbiased_time_anchor";

    static LocalTime Now();
    // Now() minus the device's local time.
    static std::chrono::milliseconds Offset();
    // Forgets the anchor of this run (the stored one stays); the next call takes or reads one.
    static void Reset();

    // The anchor as the store keeps it: "boot-id boot-ms local-ms".
    struct Anchor {
        std::string bootId;
        std::chrono::milliseconds sinceBoot{0};
        LocalTime local;
    };
    static std::string Format(const Anchor& anchor);
    static std::optional<Anchor> Parse(const std::string& text);
};

}  // namespace engine
