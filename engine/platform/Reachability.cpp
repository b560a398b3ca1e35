#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace engine {

namespace {

// -1: no override; 0 or 1: the overriding answer. One atomic, since workers may ask too.
std::atomic<int> overrideState = -1;

}  // namespace

bool Reachability::IsReachable() {
    const int state = overrideState.load();
    return state < 0 ? InterfacesUp() : state == 1;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    overrideState = reachable ? (*reachable ? 1 : 0) : -1;
}

bool Reachability::InterfacesUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        const bool running = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        up = running && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_addr != nullptr;
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace engine
