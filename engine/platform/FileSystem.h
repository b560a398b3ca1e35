#pragma once

// Every file the game reads or writes goes through here. The three free functions are the whole
// API for most callers; each takes regular files only (a FIFO, a device or a folder in the
// file's place fails at once instead of blocking or never ending) and reads up to a cap:
//
//   FileContents map = ReadFile(assets / "map.json");            // kMaxReadBytes at most
//   FileContents answer = ReadFile(file, size_t{1} << 20);       // a cap of the caller's own
//   if (map.state != FileContents::State::Read) Log::Error("{}", map.error);
//   if (IoStatus status = AppendFile(folder / "analytics.jsonl", line); !status.ok()) ...
//   if (IoStatus status = ReplaceFile(folder / "book.json", text); !status.ok()) ...  // durable
//
// Underneath, the few file operations that saved state needs sit behind an interface so that
// tests can make any step fail. WriteDurably builds the crash-safe replace out of them:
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
    std::string error;    // empty on success; otherwise names the file and the reason
    bool exists = false;  // WriteNew: the name was taken

    bool ok() const { return error.empty(); }
};

struct FileContents {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    std::string text;   // when Read
    std::string error;  // when Failed; when Missing, names the file too

    bool ok() const { return state == State::Read; }
};

inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

// The whole of a regular file, up to `maxBytes` (a larger file fails, naming its size).
FileContents ReadFile(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);
// Adds `text` at the end of a regular file, made if missing, in one write where the kernel
// allows. Never blocks: a FIFO, a device or a link in its place fails.
IoStatus AppendFile(const std::filesystem::path& file, std::string_view text);
// Replaces `file` with `text` as WriteDurably does, on the machine's own files.
IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view text);

class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    virtual FileContents Read(const Path& file) = 0;
    virtual bool Exists(const Path& path) = 0;
    virtual IoStatus CreateFolders(const Path& folder) = 0;
    // Creates or truncates `file` and writes all of `text`, or fails.
    virtual IoStatus Write(const Path& file, std::string_view text) = 0;
    // Creates `file`, which must not exist yet (not even as a link), writes all of `text` and
    // waits until it is on the disk, all through the one descriptor it opened: what another
    // process does with the same name cannot reach it. Fails with `exists` set when the name is
    // taken.
    virtual IoStatus WriteNew(const Path& file, std::string_view text) = 0;
    // Waits until the file's contents are on the disk.
    virtual IoStatus SyncFile(const Path& file) = 0;
    // Replaces `to` in one step: a reader sees the old file or the new one.
    virtual IoStatus Rename(const Path& from, const Path& to) = 0;
    // Waits until the folder's entries (a rename into it) are on the disk.
    virtual IoStatus SyncFolder(const Path& folder) = 0;
    // Best effort: a leftover temporary file is harmless.
    virtual void Remove(const Path& file) = 0;
};

// The machine's own files (POSIX calls). Read is ReadFile; Write, like every write here, takes
// regular files only and never blocks on a FIFO.
std::shared_ptr<FileSystem> LocalFileSystem();

// An exclusive hold on a folder, for as long as the object lives: one program at a time may
// write the saved state of a data folder. Taken with flock on `<folder>/.lock` (made if need
// be), so a program that dies lets go at once.
class FolderLock {
public:
    enum class State { Held, HeldElsewhere, Unavailable };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }  // when Unavailable

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

// Replaces `file` with `text` so that a crash or power cut at any moment leaves either the old
// contents or the new ones: the text goes whole into a new temporary file beside it, with a
// name no other writer uses (`<file>.tmp-<pid>-<n>`, created exclusively), which is synced and
// renamed over `file`, and then the folder is synced. On failure `file` is untouched (or
// already replaced, when only the final folder sync failed) and the temporary file is removed.
// When `file` is a symbolic link, the file it leads to is replaced (beside itself) and the link
// stays as it is.
IoStatus WriteDurably(FileSystem& files, const std::filesystem::path& file, std::string_view text);

}  // namespace engine
