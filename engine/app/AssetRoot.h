#pragma once
// Where the game's data (assets/) and deployment settings (config/) are found: the folder named
// by VEXIL_ASSETS if set, else beside the program (an installed layout), else the source tree
// the program was built from (a developer's build). Resolved once, on first use.

#include <filesystem>
#include <string_view>

namespace engine {

class AssetRoot {
public:
    // The assets folder (holding catalogue.json, flags/, ui/, ...).
    static const std::filesystem::path& Folder();
    // A file under the assets folder.
    static std::filesystem::path Path(std::string_view relative);
    // The folder holding config/ (the parent of the assets folder).
    static std::filesystem::path ProjectFolder();
    // Tests and tools point the game at another folder.
    static void Set(std::filesystem::path folder);
};

}  // namespace engine
