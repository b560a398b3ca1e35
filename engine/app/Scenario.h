#pragma once
// Scenario files: plain-text scripts that drive the game headless for end-to-end tests and
// demonstrations (the language is documented in tests/scenarios/README.md).
//
// This file only reads a script into commands and checks its shape (known command, number and
// kind of arguments). Running the commands is the runner's job.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScenarioCommand {
    int line = 0;                   // 1-based line in the file
    std::string name;               // "wait", "tap", ...
    std::vector<std::string> args;  // unquoted, escapes resolved

    float Number(size_t i) const;  // args[i] as a number; valid once the script has parsed
};

struct ScenarioParseResult {
    std::vector<ScenarioCommand> commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

// Splits one line into words: blanks separate, `#` starts a comment, double quotes group a text
// with spaces (`\"` and `\\` escape inside them). Returns false with a message on a bad line.
bool SplitScenarioLine(std::string_view line, std::vector<std::string>& words, std::string& error);

ScenarioParseResult ParseScenario(std::string_view text);
// Reads a scenario file: a path that is not a regular file, a file over kMaxScenarioBytes and a
// file without a single command are malformed scripts, like one that does not parse.
ScenarioParseResult LoadScenario(const std::string& path);
inline constexpr size_t kMaxScenarioBytes = size_t{1} << 20;

}  // namespace engine
