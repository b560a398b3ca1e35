#pragma once

// The few file operations that saved state needs, behind an interface so that tests can make any
// step fail. WriteDurably builds the crash-safe replace out of them:
//
//   auto files = LocalFileSystem();
//   if (IoStatus status = WriteDurably(*files, dataFolder / "prefs.json", text); !status.ok()) {
//       Log::Error("could not save: {}", status.error);  // the old file is still whole
//   }

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct IoStatus {
    std::string error;  // empty on success; otherwise names the file and the reason

    bool ok() const { return error.empty(); }
};

struct FileContents {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    std::string text;   // when Read
    std::string error;  // when Failed
};

class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    virtual FileContents Read(const Path& file) = 0;
    virtual bool Exists(const Path& path) = 0;
    virtual IoStatus CreateFolders(const Path& folder) = 0;
    // Creates or truncates `file` and writes all of `text`, or fails.
    virtual IoStatus Write(const Path& file, std::string_view text) = 0;
    // Waits until the file's contents are on the disk.
    virtual IoStatus SyncFile(const Path& file) = 0;
    // Replaces `to` in one step: a reader sees the old file or the new one.
    virtual IoStatus Rename(const Path& from, const Path& to) = 0;
    // Waits until the folder's entries (a rename into it) are on the disk.
    virtual IoStatus SyncFolder(const Path& folder) = 0;
    // Best effort: a leftover temporary file is harmless.
    virtual void Remove(const Path& file) = 0;
};

// The machine's own files (POSIX calls).
std::shared_ptr<FileSystem> LocalFileSystem();

// Replaces `file` with `text` so that a crash or power cut at any moment leaves either the old
// contents or the new ones: the text goes whole into a temporary file beside it, which is synced
// and renamed over `file`, and then the folder is synced. On failure `file` is untouched (or
// already replaced, when only the final folder sync failed) and the temporary file is removed.
IoStatus WriteDurably(FileSystem& files, const std::filesystem::path& file, std::string_view text);

}  // namespace engine
