// flagbuild: turns the source flags into the game's processed flag documents and layers.json,
// checks them, prints a summary and draws contact sheets. See tools/flags/README.md.

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tools/flags/ContactSheet.h"
#include "tools/flags/FlagBuilder.h"
#include "tools/flags/Layering.h"
#include "tools/flags/LayersFile.h"
#include "tools/flags/Overrides.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// A share of pixels, not a percentage: Report multiplies by 100 when printing, so this limit reads
// there as 0.500%.
constexpr double kMaxReproductionError = 0.005;
// Report lists a flag with fewer layers than this or more than kMaxLayers, and WriteOutputs leaves
// it out; that alone does not make the run fail.
constexpr std::size_t kMinLayers = 2;

// The tutorial's first level needs a red layer and then a white one; these flags must give that.
const std::map<std::string, std::vector<std::string>> kRedThenWhite{{"id", {"#e70011", "#ffffff"}},
                                                                    {"mc", {"#f31830", "#ffffff"}}};

constexpr const char* kUsage =
    "usage: flagbuild --source DIR --out DIR [--overrides FILE] [--sheets DIR] [--only a,b,...]\n"
    "  --source     the source flags (*.svg)\n"
    "  --out        where the processed flags and layers.json go\n"
    "  --overrides  hand corrections (tools/flags/overrides.json)\n"
    "  --sheets     where contact sheets go (contact-N.png)\n"
    "  --only       build just these flags, write nothing to --out (for a look at their sheet)\n";

// An empty path or an empty set means the option was not given; main decides from that which steps
// to run.
struct Options {
    fs::path source, out, overrides, sheets;
    std::set<std::string> only;
};

// Reads the arguments as pairs of option and value. The first problem is logged and gives nullopt,
// on which main prints the usage.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // No option stands alone, so this comes before the name is looked at: a last argument
        // without a value is an error whatever it says.
        if (i + 1 >= argc) {
            Log::Error("flagbuild: {} needs a value", flag);
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--source") {
            options.source = value;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--overrides") {
            options.overrides = value;
        } else if (flag == "--sheets") {
            options.sheets = value;
        } else if (flag == "--only") {
            // "de,fr" becomes the two names de and fr, which SourceFiles compares with file names
            // without their extension.
            std::istringstream names(value);
            for (std::string name; std::getline(names, name, ',');) options.only.insert(name);
        } else {
            Log::Error("flagbuild: unknown option {}", flag);
            return std::nullopt;
        }
    }
    // With --only nothing is written to --out, so that path may then be missing; --source is
    // needed in both cases.
    if (options.source.empty() || (options.out.empty() && options.only.empty())) {
        Log::Error("flagbuild: --source and --out are needed");
        return std::nullopt;
    }
    return options;
}

// Binary mode keeps the bytes as they are, so WriteFile can compare a file's content with the text
// it is about to write. A file that does not open gives nullopt, which is different from an empty
// file.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves a file that already holds the text alone, so a rebuild touches only what changed.
bool WriteFile(const fs::path& path, std::string_view text) {
    // A missing file reads as nullopt, which equals no text, so it goes on to be written.
    if (ReadFile(path) == text)
        return true;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings out errors that buffering would hide until the stream closes; a file
    // that failed to open ends up here too.
    if (!out.flush()) {
        Log::Error("flagbuild: cannot write {}", path.string());
        return false;
    }
    return true;
}

std::vector<fs::path> SourceFiles(const Options& options) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.source)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".svg" &&
            (options.only.empty() || options.only.contains(path.stem().string())))
            files.push_back(path);
    }
    // Directory iteration has no set order. Sorting fixes the order of the results, and with it
    // that of the summary, layers.json and the sheets.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds every flag on a few threads; each librsvg document stays on its thread.
std::vector<std::optional<flags::BuiltFlag>> BuildAll(const std::vector<fs::path>& files,
                                                      const flags::Overrides& overrides) {
    // One slot per file, in file order. Two threads never write the same slot, so no lock is
    // needed, and a slot left empty tells main that the flag failed.
    std::vector<std::optional<flags::BuiltFlag>> built(files.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic increment hands each index to a single thread. A thread that finishes early
        // simply takes the next file, so a slow flag does not hold up the others.
        for (std::size_t i; (i = next++) < files.size();) {
            const std::string name = files[i].stem().string();
            if (const std::optional<std::string> svg = ReadFile(files[i]))
                built[i] = flags::BuildFlag(*svg, name, overrides.For(name));
            else
                Log::Error("flagbuild: cannot read {}", files[i].string());
        }
    };
    std::vector<std::jthread> workers;
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one
    // thread and stops at eight.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned w = 0; w < count; ++w) workers.emplace_back(work);
    return built;
}

std::string Colours(const flags::BuiltFlag& flag) {
    std::string out;
    for (const flags::BuiltLayer& layer : flag.layers)
        out += (out.empty() ? "" : ", ") + flags::Hex(layer.colour);
    return out;
}

// Prints the summary; false when a check fails.
bool Report(const std::vector<flags::BuiltFlag>& flags, std::size_t failed) {
    // Two things besides a failed build turn this false: a reproduction error above the limit, and
    // a tutorial flag with the wrong colours. All checks run to the end, so one run shows every
    // problem.
    bool ok = failed == 0;
    std::map<std::size_t, int> histogram;
    std::vector<const flags::BuiltFlag*> byError, outside;
    for (const flags::BuiltFlag& flag : flags) {
        ++histogram[flag.layers.size()];
        byError.push_back(&flag);
        if (flag.layers.size() < kMinLayers || flag.layers.size() > flags::kMaxLayers)
            outside.push_back(&flag);
    }
    fmt::print("flags: {} built, {} failed\nlayers per flag:", flags.size(), failed);
    for (const auto& [layers, count] : histogram) fmt::print(" {}: {}", layers, count);
    // Pointers are sorted, worst first, so the flags themselves keep their order.
    std::sort(byError.begin(), byError.end(),
              [](auto a, auto b) { return a->reproduction.Worst() > b->reproduction.Worst(); });
    fmt::print("\nworst reproduction (share of pixels off: analysis size, full size, painted):\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, byError.size()); ++i) {
        const flags::Reproduction& r = byError[i]->reproduction;
        fmt::print("  {:8} {:.3f}% {:.3f}% {:.3f}%\n", byError[i]->name, r.analysis * 100,
                   r.full * 100, r.painted * 100);
        // Testing the ten printed flags covers the rest: a later one has an error no greater than
        // theirs, so if it were over the limit, they would be too.
        ok &= r.Worst() <= kMaxReproductionError;
    }
    fmt::print("outside {}-{} layers:", kMinLayers, flags::kMaxLayers);
    for (const flags::BuiltFlag* flag : outside)
        fmt::print(" {} ({})", flag->name, flag->layers.size());
    fmt::print("{}\n", outside.empty() ? " none" : "");
    for (const auto& [name, expected] : kRedThenWhite) {
        const auto flag = std::find_if(flags.begin(), flags.end(),
                                       [&name = name](const auto& f) { return f.name == name; });
        // A flag that was not built, as happens with --only, is passed over here and does not fail
        // the check.
        if (flag == flags.end())
            continue;
        std::vector<std::string> colours;
        for (const flags::BuiltLayer& layer : flag->layers)
            colours.push_back(flags::Hex(layer.colour));
        // The whole lists must be equal: a third layer, or white before red, fails as much as a
        // wrong shade.
        const bool good = colours == expected;
        fmt::print("{}: {} layers {} — {}\n", name, colours.size(), Colours(*flag),
                   good ? "red then white, as the first level needs" : "NOT red then white");
        ok &= good;
    }
    return ok;
}

// Writes the flags and layers.json, then deletes every other .svg in the output directory. That
// directory must therefore hold no .svg files of another origin.
bool WriteOutputs(const Options& options, const std::vector<flags::BuiltFlag>& flags,
                  const flags::Overrides& overrides) {
    fs::create_directories(options.out);
    nlohmann::ordered_json layers = nlohmann::ordered_json::object();
    std::set<std::string> written;
    std::uintmax_t bytes = 0;
    bool ok = true;
    for (const flags::BuiltFlag& flag : flags) {
        // Such a flag gets neither a file nor an entry. Since its name is not put into written
        // either, a file left from an earlier run is removed below.
        if (flag.layers.size() < kMinLayers || flag.layers.size() > flags::kMaxLayers)
            continue;
        layers[flag.name] = flags::LayersEntry(flag, overrides.For(flag.name).country);
        ok &= WriteFile(options.out / (flag.name + ".svg"), flag.svg);
        written.insert(flag.name + ".svg");
        bytes += flag.svg.size();
    }
    // Clears files whose flag has gone from the sources, failed to build or fell outside the layer
    // range. Files with other extensions stay.
    for (const fs::directory_entry& entry : fs::directory_iterator(options.out)) {
        if (entry.path().extension() == ".svg" && !written.contains(entry.path().filename()))
            fs::remove(entry.path());
    }
    const std::string json = layers.dump(1) + "\n";
    ok &= WriteFile(options.out / "layers.json", json);
    fmt::print("wrote {} flags ({:.1f} kB) and layers.json ({:.1f} kB) to {}\n", written.size(),
               bytes / 1024.0, json.size() / 1024.0, options.out.string());
    return ok;
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when something failed to load, build, pass its check or be
// written, 0 otherwise.
int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    flags::Overrides overrides;
    if (!options->overrides.empty()) {
        std::optional<flags::Overrides> loaded = flags::Overrides::Load(options->overrides);
        // Corrections that were asked for but cannot be loaded end the run before any flag is
        // built, so no output appears without them.
        if (!loaded)
            return 1;
        overrides = std::move(*loaded);
    }
    const std::vector<fs::path> files = SourceFiles(*options);
    if (files.empty()) {
        Log::Error("flagbuild: no flags (*.svg) in {}", options->source.string());
        return 1;
    }
    std::vector<flags::BuiltFlag> built;
    std::size_t failed = 0;
    // Failures are counted here and passed to Report; the flags that did build go on through the
    // remaining steps.
    for (std::optional<flags::BuiltFlag>& flag : BuildAll(files, overrides)) {
        if (flag)
            built.push_back(std::move(*flag));
        else
            ++failed;
    }
    bool ok = Report(built, failed);
    // Skipped with --only: the clean-up in WriteOutputs would delete the flags that were not
    // built. A failed report does not stop the writing, it only shows in the exit code.
    if (options->only.empty())
        ok &= WriteOutputs(*options, built, overrides);
    if (!options->sheets.empty()) {
        flags::ContactSheet sheet(options->only.empty() ? 1 : 2);
        for (const flags::BuiltFlag& flag : built) sheet.Add(flag);
        ok &= sheet.Save(options->sheets.string(), options->only.empty() ? "contact" : "only");
    }
    return ok ? 0 : 1;
}
