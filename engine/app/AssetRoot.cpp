#include "engine/app/AssetRoot.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "catalogue.json", error);
}

std::filesystem::path Resolve() {
    if (const char* fromEnvironment = std::getenv("VEXIL_ASSETS");
        fromEnvironment && *fromEnvironment) {
        if (HoldsAssets(fromEnvironment))
            return fromEnvironment;
        Log::Warn("VEXIL_ASSETS names '{}', which holds no catalogue.json; looking elsewhere",
                  fromEnvironment);
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {program.parent_path() / "assets", program.parent_path() / "../share/vexil/assets"})
            if (HoldsAssets(candidate))
                return std::filesystem::weakly_canonical(candidate, error);
    }
    Log::Error(
        "the game's assets folder was not found (set VEXIL_ASSETS to the folder holding "
        "catalogue.json)");
    if (!error) {
        Log::Error("assets: looked in {} and {}", (program.parent_path() / "assets").string(),
                   (program.parent_path() / "../share/vexil/assets").lexically_normal().string());
    }
    return {};
}

}  // namespace

const std::filesystem::path& AssetRoot::Folder() {
    if (!Override()) {
        Override() = Resolve();
        if (!Override()->empty())
            Log::Info("assets: {}", Override()->string());
    }
    return *Override();
}

bool AssetRoot::Found() {
    return !Folder().empty();
}

std::filesystem::path AssetRoot::Path(std::string_view relative) {
    return Folder() / relative;
}

std::filesystem::path AssetRoot::ProjectFolder() {
    return Folder().parent_path();
}

void AssetRoot::Set(std::filesystem::path folder) {
    Override() = std::move(folder);
}

}  // namespace engine
