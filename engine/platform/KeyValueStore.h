#pragma once

// The saved key-value store: integers, floats and strings under text keys, kept in one JSON file
// that is replaced whole and durably (see WriteDurably) on every save.
//
//   KeyValueStore store(dataFolder / "prefs.json");   // reads the file, if there is one
//   int best = store.GetInt("highest-score", 0);
//   store.SetInt("highest-score", best + 10);
//   store.Save();                                     // or let the end-of-frame write do it
//
// The file maps each key to a one-member object that names the value's type:
//   {"GAME_DATA": {"string": "{...}"}, "done_rate": {"int": 3}, "Offset": {"float": 2.5}}
//
// Nothing the player had is dropped silently. A file that cannot be used (it does not parse, or
// some entries are not values) is renamed aside to `<file>.corrupt-<date>-<time>` with an error
// line, and the store starts from what could be read out of it; a file that exists but cannot
// be read, or cannot be moved aside, is never overwritten: the store then keeps its changes in
// memory only. A save that fails leaves the old file whole and the changes in memory, and the
// next save tries again.
//
// Getting a key with a default returns the default when the key is missing or holds another
// type (GetInt on a float key, as the usual engines do); the latter is logged once per key.
// Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/FileSystem.h"

namespace engine {

class KeyValueStore {
public:
    // A store that lives in memory only (tests, and the fallback when none was opened).
    KeyValueStore();
    // Reads `file` now; the folder is made on the first save.
    explicit KeyValueStore(std::filesystem::path file,
                           std::shared_ptr<FileSystem> files = LocalFileSystem());
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A value of another type under the key is replaced. Text that is not UTF-8 (key or value)
    // and floats that are not finite are refused with a warning: JSON cannot hold them.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Copies the value under `key` to a new key, `<key>.corrupt-<date>-<time>`, and returns that
    // key: for stored text that turned out unusable, so that replacing it loses nothing.
    std::string KeepAside(std::string_view key);

    // From now on the file is never written and changes live in memory only (another program
    // holds the data folder). Saves then report false.
    void KeepChangesInMemory() { writable_ = false; }
    bool writable() const { return writable_; }
    // Forgets every value and change and reads the file again, writable once more unless the
    // file cannot be read (the program has just come to hold the data folder).
    void Reload();

    // Writes the file now if anything changed since the last good write. False when the write
    // failed (logged; the changes stay to be written by the next save).
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }

    const std::filesystem::path& file() const { return file_; }
    // The whole store as it would be written.
    std::string ToText() const;

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    void Load();
    void Parse(const std::string& text);
    void MoveAside(std::string_view why);

    std::filesystem::path file_;
    std::shared_ptr<FileSystem> files_;  // null: memory only
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool writable_ = true;
    int failedSaves_ = 0;
    mutable std::set<std::string, std::less<>> typeMismatchLogged_;
};

}  // namespace engine
