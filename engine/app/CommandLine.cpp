#include "engine/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(std::string_view text, WindowSize& out) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    WindowSize size;
    if (!ParseNumber(text.substr(0, x), size.width) ||
        !ParseNumber(text.substr(x + 1), size.height))
        return false;
    if (size.width < 64 || size.height < 64 || size.width > 8192 || size.height > 8192)
        return false;
    out = size;
    return true;
}

struct Option {
    bool takesValue;
    // Applies the value; returns an error text, or empty when the value was good.
    std::function<std::string(AppOptions&, std::string_view)> apply;
};

// An option that only turns a flag on.
Option Switch(bool AppOptions::*flag) {
    return {false, [flag](AppOptions& o, std::string_view) {
                o.*flag = true;
                return std::string();
            }};
}

// An option whose value is kept as it is given.
Option Text(std::string AppOptions::*field) {
    return {true, [field](AppOptions& o, std::string_view v) {
                o.*field = v;
                return std::string();
            }};
}

// A file or folder: an empty one would quietly mean the default (or the current folder).
Option Path(std::string AppOptions::*field, std::string_view name) {
    return {true, [field, name](AppOptions& o, std::string_view v) {
                if (v.empty())
                    return std::string(name) + " needs a file or folder, got ''";
                o.*field = v;
                return std::string();
            }};
}

const std::map<std::string_view, Option>& Options() {
    static const std::map<std::string_view, Option> options = {
        {"--help", Switch(&AppOptions::help)},
        {"--version", Switch(&AppOptions::version)},
        {"-h", Switch(&AppOptions::help)},
        {"--headless", Switch(&AppOptions::headless)},
        {"--demo", Switch(&AppOptions::demo)},
        {"--catalogue", Switch(&AppOptions::printCatalogue)},
        {"--colour-review", Switch(&AppOptions::printColourReview)},
        {"--stats", Switch(&AppOptions::stats)},
        {"--remind", Switch(&AppOptions::remind)},
        {"--data-dir", Path(&AppOptions::dataDir, "--data-dir")},
        {"--config", Path(&AppOptions::configFile, "--config")},
        {"--language", Text(&AppOptions::language)},
        {"--screenshot", Path(&AppOptions::screenshot, "--screenshot")},
        {"--script", Path(&AppOptions::script, "--script")},
        {"--bench", Text(&AppOptions::benchScreen)},
        {"--log-level",
         {true,
          [](AppOptions& o, std::string_view v) {
              if (!ParseLogLevel(v))
                  return "--log-level needs error, warn, info or debug, got '" + std::string(v) +
                         "'";
              o.logLevel = v;
              return std::string();
          }}},
        {"--seed",
         {true,
          [](AppOptions& o, std::string_view v) {
              unsigned seed = 0;
              if (!ParseNumber(v, seed))
                  return "--seed needs a non-negative integer, got '" + std::string(v) + "'";
              o.seed = seed;
              return std::string();
          }}},
        {"--frames",
         {true,
          [](AppOptions& o, std::string_view v) {
              int frames = 0;
              if (!ParseNumber(v, frames) || frames < 1)
                  return "--frames needs a positive integer, got '" + std::string(v) + "'";
              o.frames = frames;
              return std::string();
          }}},
        {"--size",
         {true,
          [](AppOptions& o, std::string_view v) {
              if (!ParseSize(v, o.size))
                  return "--size needs WIDTHxHEIGHT between 64 and 8192, got '" + std::string(v) +
                         "'";
              o.sizeGiven = true;
              return std::string();
          }}},
    };
    return options;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLineResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::string_view value;
        bool inlineValue = false;
        if (const size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const auto found = Options().find(name);
        if (found == Options().end()) {
            result.error = "unknown option '" + std::string(args[i]) + "'";
            return result;
        }
        const Option& option = found->second;
        if (option.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return result;
            }
            value = args[++i];
        } else if (!option.takesValue && inlineValue) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        if (std::string error = option.apply(result.options, value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    const AppOptions& o = result.options;
    if (!o.benchScreen.empty() && !o.headless)
        result.error = "--bench runs only with --headless";
    if (!o.script.empty() && !o.benchScreen.empty())
        result.error = "--script and --bench cannot be combined";
    return result;
}

CommandLineResult ParseCommandLine(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::string UsageText() {
    return R"(Usage: vexil [options]

Plays Vexil in a window, or runs it without one for tests, scenarios and benchmarks.

Options:
  --headless           run without a window or an audio device
  --data-dir DIR       keep the saved state in DIR (default: $XDG_DATA_HOME/vexil)
  --config FILE        read deployment settings from FILE (default: config/game.json)
  --language CODE      speak this language for this run (de, fr, pt_BR, ru, ...; default:
                       the one chosen in Settings, else the desktop's)
  --seed N             seed the random source with N
  --frames N           run N frames, then take the screenshot (if asked) and quit
  --screenshot FILE    write a PNG of the last frame to FILE
  --size WxH           window or off-screen size in pixels (default: off-screen 540x960,
                       a window as large as the screen allows in that shape)
  --script FILE        play the scenario in FILE (headless); exit 0 when every expectation
                       held, 1 when one failed, 2 when the script is malformed
  --bench SCREEN       with --headless: measure frame times of SCREEN (demo, bare, ...) and
                       print one line: bench SCREEN WxH frames=N median_ms=X p99_ms=Y
                       worst_ms=Z
  --demo               show the engine demo scene
  --catalogue          print the country catalogue, one tab-separated line per country
                       (in the language of --language)
  --colour-review      print the palette colours that look alike under simulated colour
                       blindness, one tab-separated line per pair
  --stats              show the frame-time and render-statistics overlays (F3 switches them)
  --remind             show the reminder notifications that are due, then exit
  --log-level LEVEL    log error, warn, info or debug lines and above (default: warn in a
                       window, info for --headless, --script, --bench and --remind; the
                       environment variable VEXIL_LOG sets it too)
  --version            print the program's version
  -h, --help           show this text
)";
}

std::string VersionText() {
    return std::string("vexil ") + VEXIL_VERSION + "\n";
}

}  // namespace engine
