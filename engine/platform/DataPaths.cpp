#include "engine/platform/DataPaths.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataPaths::DataFolder(std::string_view overrideFolder) {
    return DataFolder(overrideFolder, [](const char* name) { return std::getenv(name); });
}

std::filesystem::path DataPaths::DataFolder(std::string_view overrideFolder,
                                            const Environment& environment) {
    if (!overrideFolder.empty()) {
        return overrideFolder;
    }
    const auto variable = [&](const char* name) -> std::filesystem::path {
        const char* value = environment(name);
        return value != nullptr ? value : "";
    };
    if (const auto dataHome = variable("XDG_DATA_HOME"); dataHome.is_absolute()) {
        return dataHome / "vexil";
    }
    if (const auto home = variable("HOME"); !home.empty()) {
        return home / ".local" / "share" / "vexil";
    }
    Log::Warn("data folder: neither XDG_DATA_HOME nor HOME is set; saving in ./vexil-data");
    return "vexil-data";
}

}  // namespace engine
