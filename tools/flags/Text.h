/*
 * Trimming returns a view that lives only as long as the caller's characters; lowercasing returns
 * its own string.
 */
#pragma once

// The two text helpers the builder's readers share.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace flags {

inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists here, so the last search succeeds: "  ab " gives 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline std::string Lower(std::string_view text) {
    std::string out(text);
    // Bytes go in as unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace flags
