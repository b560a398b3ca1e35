#pragma once
// Where the game's data (assets/) and deployment settings (config/) are found: the folder named
// by VEXIL_ASSETS if set, else beside the program: PROGRAM_FOLDER/assets (a build folder, which
// links it to the sources) or PROGRAM_FOLDER/../share/vexil/assets (an installed layout). A
// program never falls back to the tree it was built from: an installed or copied one uses only
// its own data, or says that it found none. Resolved once, on first use.

#include <filesystem>
#include <string_view>

namespace engine {

class AssetRoot {
public:
    // The assets folder (holding catalogue.json, flags/, ui/, ...); empty when none was found.
    static const std::filesystem::path& Folder();
    // Whether there is one (the reason is logged when there is not).
    static bool Found();
    // A file under the assets folder.
    static std::filesystem::path Path(std::string_view relative);
    // The folder holding config/ (the parent of the assets folder).
    static std::filesystem::path ProjectFolder();
    // Tests and tools point the game at another folder.
    static void Set(std::filesystem::path folder);
};

}  // namespace engine
