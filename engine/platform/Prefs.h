#pragma once

// The game's saved key-value store, reached from anywhere through the current World: a static
// facade over one KeyValueStore that the World owns. Values set during a frame are on disk by
// the end of that frame (an end-of-frame hook saves when something changed); Save writes at once.
//
//   Prefs::Open(DataPaths::DataFolder(options.dataDir) / "prefs.json");  // once, in main
//   int best = Prefs::GetInt("highest-score", 0);
//   Prefs::SetInt("highest-score", best + 10);
//
// One program at a time writes a data folder: Open takes a FolderLock on the file's folder, and
// a program that cannot have it (another copy of the game holds it, or the lock cannot be taken
// at all) reads the saved state but plays without saving, with an error line and a toast that
// say so. It asks for the lock again every few seconds; once it has it, the store is read afresh
// from the file (what the other copy saved is kept; this copy's unsaved changes are dropped),
// Reloaded is raised so that whoever holds values read from the store reads them again, and
// saving works from then on. A save that fails (a full or read-only disk) is retried each frame,
// and the player is told once per run that progress cannot be saved.
//
// Until Open is called, the World gets a store that keeps values in memory only (a warning says
// so), which is what most tests want.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

class Prefs {
public:
    // Replaces the current World's store (the old one saves first).
    static void Open(std::filesystem::path file,
                     std::shared_ptr<FileSystem> files = LocalFileSystem());
    // A store that keeps values in memory only, without the warning.
    static void OpenInMemory();
    static KeyValueStore& Store();
    // Raised after the store was read afresh (see above).
    static Event<>& Reloaded();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    // Saves, and says whether changes of this run are left unwritten for any reason but another
    // copy of the game holding the folder (a full or read-only disk, an unusable folder).
    static bool ProgressLost();
};

}  // namespace engine
