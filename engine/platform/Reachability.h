#pragma once
// Whether the device can reach the network: a network interface other than loopback is up and
// has an address. A setting (a scenario's `network on|off`, a test) can override what the
// interfaces say, for the whole process; clearing it goes back to the interfaces.

#include <optional>

namespace engine {

class Reachability {
public:
    static bool IsReachable();
    static void SetOverride(std::optional<bool> reachable);

    // What the machine's interfaces say, without the override.
    static bool InterfacesUp();
};

}  // namespace engine
