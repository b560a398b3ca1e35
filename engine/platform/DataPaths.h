#pragma once

// Where the game keeps what it saves.
//
//   auto folder = DataPaths::DataFolder(options.dataDir);   // the --data-dir option, or ""
//   Prefs::Open(folder / DataPaths::kPrefsFile);

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class DataPaths {
public:
    static constexpr std::string_view kPrefsFile = "prefs.json";

    // Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // `overrideFolder` when it is not empty; else $XDG_DATA_HOME/vexil when that is an absolute
    // path (the XDG rule: a relative one is ignored); else $HOME/.local/share/vexil; else
    // ./vexil-data, with a warning. The folder itself is made when something is first saved.
    static std::filesystem::path DataFolder(std::string_view overrideFolder = {});
    static std::filesystem::path DataFolder(std::string_view overrideFolder,
                                            const Environment& environment);
};

}  // namespace engine
