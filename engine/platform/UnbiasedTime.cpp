#include "engine/platform/UnbiasedTime.h"

#include <time.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace {

using namespace std::chrono;

milliseconds SinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return duration_cast<milliseconds>(seconds{now.tv_sec} + nanoseconds{now.tv_nsec});
}

// Changes at every start of the machine; empty where the system does not say.
std::string BootId() {
    const FileContents file = ReadFile("/proc/sys/kernel/random/boot_id", 256);
    return file.ok() ? file.text.substr(0, file.text.find('\n')) : std::string();
}

// The device clock to the millisecond: its seconds, and the system's fraction of a second.
UnbiasedTime::LocalTime DeviceNow() {
    const auto fraction =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % 1000;
    return UnbiasedTime::LocalTime{DeviceClock::Now().time_since_epoch() + fraction};
}

std::optional<UnbiasedTime::Anchor>& RunAnchor() {
    static std::optional<UnbiasedTime::Anchor> anchor;
    return anchor;
}

const UnbiasedTime::Anchor& CurrentAnchor() {
    std::optional<UnbiasedTime::Anchor>& anchor = RunAnchor();
    if (anchor)
        return *anchor;
    const std::string bootId = BootId();
    if (!bootId.empty()) {
        const std::optional<UnbiasedTime::Anchor> stored =
            UnbiasedTime::Parse(Prefs::GetString(UnbiasedTime::kStoreKey));
        if (stored && stored->bootId == bootId && stored->sinceBoot <= SinceBoot()) {
            anchor = stored;
            return *anchor;
        }
    }
    anchor = UnbiasedTime::Anchor{bootId, SinceBoot(), DeviceNow()};
    if (!bootId.empty())
        Prefs::SetString(UnbiasedTime::kStoreKey, UnbiasedTime::Format(*anchor));
    return *anchor;
}

}  // namespace

UnbiasedTime::LocalTime UnbiasedTime::Now() {
    const Anchor& anchor = CurrentAnchor();
    return anchor.local + (SinceBoot() - anchor.sinceBoot);
}

milliseconds UnbiasedTime::Offset() {
    return Now() - DeviceNow();
}

void UnbiasedTime::Reset() {
    RunAnchor().reset();
}

std::string UnbiasedTime::Format(const Anchor& anchor) {
    return fmt::format("{} {} {}", anchor.bootId, anchor.sinceBoot.count(),
                       anchor.local.time_since_epoch().count());
}

std::optional<UnbiasedTime::Anchor> UnbiasedTime::Parse(const std::string& text) {
    std::istringstream in(text);
    Anchor anchor;
    long long sinceBoot = 0, local = 0;
    if (!(in >> anchor.bootId >> sinceBoot >> local) || sinceBoot < 0)
        return std::nullopt;
    anchor.sinceBoot = milliseconds{sinceBoot};
    anchor.local = LocalTime{milliseconds{local}};
    return anchor;
}

}  // namespace engine
