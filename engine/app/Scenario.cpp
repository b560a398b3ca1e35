#include "engine/app/Scenario.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// How CheckCommand tests an argument: Text passes as it is, Number must be finite and within
// kMaxPixels either way, Seconds must lie from 0 to kMaxSeconds, and Choice must equal one of the
// signature's words.
enum class Arg { Text, Number, Seconds, Choice };

struct Signature {
    std::vector<Arg> args;
    std::vector<std::string_view> choices;  // for the one Choice argument
    size_t optional = 0;                    // how many of the last arguments may be left out
};

const std::map<std::string_view, Signature>& Signatures() {
    using enum Arg;
    static const std::map<std::string_view, Signature> signatures = {
        {"wait", {{Seconds}}},
        // `wait-for PATH shown|hidden [MAX]`: until the element is so, for MAX seconds at most.
        {"wait-for", {{Text, Choice, Seconds}, {"shown", "hidden"}, 1}},
        // `repeat N` ... `end`: the lines between, N times (expanded as the script is read).
        {"repeat", {{Number}}},
        {"end", {{}}},
        {"hold", {{Text, Seconds}}},
        {"press", {{Number, Number}}},
        {"drag", {{Number, Number}}},
        {"release", {{Number, Number}}},
        // `pinch PX X Y`: around X, Y window pixels rather than the screen's middle.
        {"pinch", {{Number, Number, Number}, {}, 2}},
        // `wheel NOTCHES X Y`: the mouse wheel turned (up, > 0) with the pointer at X, Y.
        {"wheel", {{Number, Number, Number}}},
        {"tap-layer", {{Number}}},
        {"tap-answer", {{Choice}, {"right", "wrong"}}},
        {"expect", {{Text, Choice}, {"shown", "hidden"}}},
        {"expect-text", {{Text, Text}}},
        {"expect-store", {{Text, Text}}},
        {"expect-json", {{Text, Text, Text}}},
        {"expect-log", {{Text}}},
        {"set-store", {{Text, Text}}},
        {"remote", {{Text, Text}}},
        {"network", {{Choice}, {"on", "off"}}},
        {"stats", {{Choice}, {"on", "off"}}},
        {"ad", {{Text, Choice}, {"fill", "nofill", "fail"}}},
        {"ad-close", {{}}},
        {"ad-reward", {{}}},
        {"clock", {{Text}}},
        {"screenshot", {{Text}}},
        {"log", {{Text}}},
        // `tap PATH DX DY`: at an offset, in window pixels (right and down), from the centre.
        {"tap", {{Text, Number, Number}, {}, 2}},
        {"touch-down", {{Number, Number, Number}}},
        {"touch-move", {{Number, Number, Number}}},
        {"touch-up", {{Number, Number, Number}}},
        {"expect-value", {{Text, Text, Number, Number}, {}, 1}},
        {"expect-store-absent", {{Text}}},
        {"expect-no-log", {{Text}}},
        {"expect-sound", {{Text}}},
        {"expect-vibration", {{}}},
        {"remote-fail", {{}}},
        {"remote-throttle", {{Seconds}}},
        {"remote-never-ready", {{}}},
        {"consent", {{Choice}, {"required", "denied", "granted"}}},
        // `key NAME S`: held for S seconds.
        {"key",
         {{Choice, Seconds},
          {"escape",    "enter", "alt+enter", "f11", "left", "right", "up", "down", "tab",
           "shift+tab", "space", "0",         "1",   "2",    "3",     "4",  "5",    "6",
           "7",         "8",     "9",         "h",   "p",    "+",     "-"},
          1}},
        {"pad",
         {{Choice},
          {"a", "b", "x", "y", "start", "back", "dpad-up", "dpad-down", "dpad-left", "dpad-right",
           "leftshoulder", "rightshoulder"}}},
        {"expect-focus", {{Text}}},
        {"focus", {{Choice}, {"on", "off", "minimised"}}},
        {"quit", {{}}},
    };
    return signatures;
}

// A finite number ("inf" and "nan" read as numbers to from_chars, and mean nothing here).
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Longer waits or wider pinches than these are mistakes, and would run for days or overflow.
constexpr float kMaxSeconds = 3600;
constexpr float kMaxPixels = 100000;

// "YYYY-MM-DD HH:MM"
bool IsClockText(std::string_view t) {
    // The length is tested first, so the fixed positions below can be read without going past the
    // end.
    if (t.size() != 16 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (t[i] < '0' || t[i] > '9')
            return false;
    const int month = (t[5] - '0') * 10 + (t[6] - '0');
    const int day = (t[8] - '0') * 10 + (t[9] - '0');
    const int hour = (t[11] - '0') * 10 + (t[12] - '0');
    const int minute = (t[14] - '0') * 10 + (t[15] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60;
}

std::string CheckCommand(const ScenarioCommand& command) {
    const auto found = Signatures().find(command.name);
    if (found == Signatures().end())
        return "unknown command '" + command.name + "'";
    const Signature& signature = found->second;
    const size_t most = signature.args.size();
    const size_t least = most - signature.optional;
    // Optional arguments come all together or not at all.
    if (command.args.size() != most && command.args.size() != least) {
        const std::string counts = least == most
                                       ? std::to_string(most)
                                       : std::to_string(least) + " or " + std::to_string(most);
        return "'" + command.name + "' takes " + counts + " argument(s), got " +
               std::to_string(command.args.size());
    }
    for (size_t i = 0; i < command.args.size(); ++i) {
        const std::string& arg = command.args[i];
        float number = 0;
        // The count check above keeps i within signature.args. When the optional arguments are
        // left out, the given ones still line up with the first kinds.
        switch (signature.args[i]) {
            case Arg::Text:
                break;
            case Arg::Number:
                if (!ParseFloat(arg, number) || std::fabs(number) > kMaxPixels)
                    return "'" + command.name + "' needs a number within +-100000, got '" + arg +
                           "'";
                break;
            case Arg::Seconds:
                if (!ParseFloat(arg, number) || number < 0 || number > kMaxSeconds)
                    return "'" + command.name + "' needs seconds (a number from 0 to 3600), got '" +
                           arg + "'";
                break;
            case Arg::Choice: {
                bool known = false;
                for (std::string_view choice : signature.choices) known = known || arg == choice;
                if (!known)
                    return "'" + command.name + "' does not know '" + arg + "'";
                break;
            }
        }
    }
    // A date has no Arg kind of its own, so it is tested by name. args[0] exists because the count
    // has already been checked.
    if (command.name == "clock" && !IsClockText(command.args[0]))
        return "'clock' needs \"YYYY-MM-DD HH:MM\", got '" + command.args[0] + "'";
    return {};
}

// A block's count, and the most commands its blocks may expand to: a script of nested repeats
// stays a script that ends.
constexpr int kMaxRepeat = 10000;
constexpr size_t kMaxExpandedCommands = 200000;

// The `repeat` blocks still open while a script is read: where each one's commands begin.
struct OpenRepeat {
    int line;
    int count;
    size_t first;
};

// Reads `repeat` and `end` into `commands`: an `end` copies its block's commands after them until
// there are `count` of it. Empty when it went well, else what is wrong.
std::string ExpandRepeat(const ScenarioCommand& command, std::vector<OpenRepeat>& open,
                         std::vector<ScenarioCommand>& commands) {
    if (command.name == "repeat") {
        const float count = command.Number(0);
        if (count != std::floor(count) || count < 1 || count > kMaxRepeat)
            return "'repeat' needs a whole number from 1 to " + std::to_string(kMaxRepeat) +
                   ", got '" + command.args[0] + "'";
        open.push_back({command.line, static_cast<int>(count), commands.size()});
        return {};
    }
    if (open.empty())
        return "'end' without a 'repeat'";
    const OpenRepeat block = open.back();
    open.pop_back();
    const size_t size = commands.size() - block.first;
    if (block.first + size * block.count > kMaxExpandedCommands)
        return "the repeat from line " + std::to_string(block.line) + " makes more than " +
               std::to_string(kMaxExpandedCommands) + " commands";
    commands.reserve(block.first + size * block.count);
    for (int copy = 1; copy < block.count; ++copy)
        for (size_t i = 0; i < size; ++i) commands.push_back(commands[block.first + i]);
    return {};
}

}  // namespace

// Relies on CheckCommand having vetted the argument, so ParseFloat's verdict is dropped. at()
// throws when argument i was not given, so a caller must look at the count before reading tap's
// optional offset.
float ScenarioCommand::Number(size_t i) const {
    float value = 0;
    ParseFloat(args.at(i), value);
    return value;
}

// Words are separated by spaces, tabs or carriage returns, the last so that files with CRLF line
// ends read the same. The line expect-text "a b" c # note gives three words: expect-text, a b and
// c. On failure error is set and words may hold those read so far, so callers must not use them.
bool SplitScenarioLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Outside quotes a # ends the line, even in the middle of a word; inside quotes it is
            // an ordinary character.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // The bound is tested before line[i] is read, since the backslash may be the
                    // last character. Refusing other escapes catches a mistyped one instead of
                    // dropping its backslash.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\' && line[i] != 'n')) {
                        error = "only \\\", \\\\ and \\n may follow a backslash inside quotes";
                        return false;
                    }
                    const char escaped = line[i++];
                    word += escaped == 'n' ? '\n' : escaped;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Pushed even when empty, so "" can stand for an empty argument.
            words.push_back(std::move(word));
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

ScenarioParseResult ParseScenario(std::string_view text) {
    ScenarioParseResult result;
    std::vector<std::string> words;
    std::vector<OpenRepeat> open;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        std::string error;
        if (!SplitScenarioLine(line, words, error)) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        if (!words.empty()) {
            ScenarioCommand command{lineNumber, words.front(), {words.begin() + 1, words.end()}};
            std::string problem = CheckCommand(command);
            if (problem.empty() && (command.name == "repeat" || command.name == "end"))
                problem = ExpandRepeat(command, open, result.commands);
            else if (problem.empty())
                result.commands.push_back(std::move(command));
            if (!problem.empty()) {
                result.error = "line " + std::to_string(lineNumber) + ": " + problem;
                return result;
            }
        }
        start = end + 1;
    }
    if (!open.empty())
        result.error = "line " + std::to_string(open.back().line) + ": 'repeat' has no 'end'";
    return result;
}

ScenarioParseResult LoadScenario(const std::string& path) {
    ScenarioParseResult result;
    // Regular files only, of a sane size: a folder, a FIFO or /dev/zero is refused at once.
    const FileContents file = LocalFileSystem()->Read(path);
    if (file.state != FileContents::State::Read) {
        result.error = "cannot read scenario file '" + path + "'" +
                       (file.error.empty() ? std::string() : " (" + file.error + ")");
        return result;
    }
    if (file.text.size() > kMaxScenarioBytes) {
        result.error = "scenario file '" + path + "' is larger than 1 MiB";
        return result;
    }
    result = ParseScenario(file.text);
    if (result.ok() && result.commands.empty())
        result.error = "it has no commands";
    if (!result.ok())
        result.error = path + ": " + result.error;
    return result;
}

}  // namespace engine
