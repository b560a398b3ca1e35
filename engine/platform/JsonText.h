#pragma once

// JSON from outside the program (HTTP answers, the saved store, configuration, assets,
// scenarios) is parsed here, never with nlohmann's parse directly: the text is first checked to
// nest arrays and objects no deeper than kMaxJsonDepth. nlohmann's parser copes with any depth,
// but copying, comparing, converting or printing a value recurses once per level, so a few
// hundred kilobytes of '[' would overflow the stack later, far from where the text came in.
//
//   std::string error;
//   const nlohmann::json answer = ParseJsonText(body, &error);
//   if (answer.is_discarded()) {
//       Log::Warn("remote settings: {}", error);  // "nested deeper than 64 levels", or where
//   }                                             // the syntax broke
//
// No exception gets out; a number too large for a double (1e400) is an error too.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far deeper than any file of ours (the catalogue nests 7 levels).
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of `text` nest at most `limit` deep; strings are skipped, and
// text that is not JSON at all may pass (the parser then says what is wrong).
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

template <class Json = nlohmann::json>
Json ParseJsonText(std::string_view text, std::string* error = nullptr) {
    if (!JsonDepthWithin(text)) {
        if (error != nullptr) {
            *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        }
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const typename Json::exception& problem) {
        if (error != nullptr) {
            *error = problem.what();
        }
    }
    return Json(Json::value_t::discarded);
}

}  // namespace engine
