#pragma once
// The soaks' memory figure: this process's resident set, in kilobytes (0 where it cannot be read).

#include <cstdlib>
#include <fstream>
#include <string>

namespace game::test {

inline long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

}  // namespace game::test
