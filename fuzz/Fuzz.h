#pragma once
// What the fuzz targets share: a quiet log (a parser that rejects input says so on every run,
// and the lines are still formatted) and a check that stops the run, as libFuzzer expects of a
// broken invariant.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void QuietLogs() {
    static const bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
}

inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
