#pragma once
// The program's command line: what `vexil` accepts, parsed into plain options.
//
// Parsing never exits or prints: it returns the options or a message that says what was wrong,
// and the program decides (usage text, exit code 2).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WindowSize {
    int width = 540;
    int height = 960;
};

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool demo = false;
    bool printCatalogue = false;
    bool printColourReview = false;  // the catalogue's palettes under simulated colour blindness
    bool stats = false;              // the performance overlays from the start
    bool remind = false;             // show the reminders that are due, then exit
    std::string dataDir;             // empty: the user's data folder
    std::string configFile;          // empty: config/game.json beside the assets
    std::string language;            // empty: the stored choice, else the desktop's
    std::optional<unsigned> seed;
    std::optional<int> frames;  // run this many frames (then screenshot and/or exit)
    std::string screenshot;
    std::string script;
    std::string benchScreen;  // non-empty: `--bench SCREEN`
    std::string logLevel;     // `--log-level LEVEL`, checked; empty: not given
    WindowSize size;
    bool sizeGiven = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args);
CommandLineResult ParseCommandLine(int argc, char** argv);

// The text `--help` prints.
std::string UsageText();
// The line `--version` prints: "vexil 0.1".
std::string VersionText();

}  // namespace engine
