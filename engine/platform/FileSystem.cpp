#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

namespace engine {
namespace {

IoStatus Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return {fmt::format("{} {}: {}", what, path, std::strerror(error))};
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now so that a failing close (a delayed write error) is seen.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

IoStatus SyncPath(const std::filesystem::path& path, int flags, std::string_view what) {
    Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.get() < 0) {
        return Failure(what, path, errno);
    }
    // Some file systems cannot sync a folder; the rename is as durable as they make it.
    if (::fsync(fd.get()) != 0 && !(flags & O_DIRECTORY && errno == EINVAL)) {
        return Failure(what, path, errno);
    }
    return {};
}

// All of `text`, however many calls the kernel takes for it.
IoStatus WriteAll(int fd, const std::filesystem::path& file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return Failure("cannot write", file, written < 0 ? errno : EIO);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// Opens `file` without blocking (a FIFO cannot stall the open) and checks that it is a regular
// file; -1 with `error` set otherwise.
int OpenRegular(const std::filesystem::path& file, int flags, std::string& error, int& code) {
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        code = errno;
        error = Failure(flags & (O_WRONLY | O_RDWR) ? "cannot create" : "cannot open", file, code)
                    .error;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        code = errno;
        error = Failure("cannot read", file, code).error;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        code = EINVAL;
        error = fmt::format("{} is not a regular file", file);
        ::close(fd);
        return -1;
    }
    return fd;
}

class LocalFiles final : public FileSystem {
public:
    FileContents Read(const Path& file) override { return ReadFile(file); }

    bool Exists(const Path& path) override {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }

    IoStatus CreateFolders(const Path& folder) override {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return {fmt::format("cannot create {}: {}", folder, error.message())};
        }
        return {};
    }

    IoStatus Write(const Path& file, std::string_view text) override {
        std::string error;
        int code = 0;
        Descriptor fd(OpenRegular(file, O_WRONLY | O_CREAT | O_TRUNC, error, code));
        if (fd.get() < 0) {
            return {error};
        }
        if (IoStatus status = WriteAll(fd.get(), file, text); !status.ok()) {
            return status;
        }
        if (fd.Close() != 0) {
            return Failure("cannot write", file, errno);
        }
        return {};
    }

    IoStatus WriteNew(const Path& file, std::string_view text) override {
        Descriptor fd(
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.get() < 0) {
            const int error = errno;
            IoStatus status = Failure("cannot create", file, error);
            status.exists = error == EEXIST;
            return status;
        }
        if (IoStatus status = WriteAll(fd.get(), file, text); !status.ok()) {
            return status;
        }
        if (::fsync(fd.get()) != 0) {
            return Failure("cannot sync", file, errno);
        }
        if (fd.Close() != 0) {
            return Failure("cannot write", file, errno);
        }
        return {};
    }

    IoStatus SyncFile(const Path& file) override { return SyncPath(file, O_WRONLY, "cannot sync"); }

    IoStatus Rename(const Path& from, const Path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            const int error = errno;
            return {fmt::format("cannot rename {} to {}: {}", from, to, std::strerror(error))};
        }
        return {};
    }

    IoStatus SyncFolder(const Path& folder) override {
        return SyncPath(folder, O_RDONLY | O_DIRECTORY, "cannot sync folder");
    }

    void Remove(const Path& file) override { ::unlink(file.c_str()); }
};

}  // namespace

FileContents ReadFile(const std::filesystem::path& file, size_t maxBytes) {
    using State = FileContents::State;
    std::string error;
    int code = 0;
    Descriptor fd(OpenRegular(file, O_RDONLY, error, code));
    if (fd.get() < 0) {
        return {code == ENOENT ? State::Missing : State::Failed, {}, std::move(error)};
    }
    const auto tooLarge = [&] {
        return FileContents{
            State::Failed, {}, fmt::format("{} is larger than {} bytes", file, maxBytes)};
    };
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && static_cast<uint64_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {State::Failed, {}, Failure("cannot read", file, errno).error};
        }
        if (got == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(got) > maxBytes) {
            return tooLarge();
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return {State::Read, std::move(text), {}};
}

IoStatus AppendFile(const std::filesystem::path& file, std::string_view text) {
    std::string error;
    int code = 0;
    Descriptor fd(OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, error, code));
    if (fd.get() < 0) {
        return {error};
    }
    if (IoStatus status = WriteAll(fd.get(), file, text); !status.ok()) {
        return status;
    }
    if (fd.Close() != 0) {
        return Failure("cannot write", file, errno);  // a full disk may only show here
    }
    return {};
}

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view text) {
    return WriteDurably(*LocalFileSystem(), file, text);
}

std::shared_ptr<FileSystem> LocalFileSystem() {
    return std::make_shared<LocalFiles>();
}

IoStatus WriteDurably(FileSystem& files, const std::filesystem::path& link, std::string_view text) {
    // A link is written through: the file it leads to is replaced, and the link stays.
    std::filesystem::path file = link;
    if (std::error_code error; std::filesystem::is_symlink(link, error)) {
        file = std::filesystem::weakly_canonical(link, error);
        if (error) {
            return {fmt::format("cannot follow the link {}: {}", link, error.message())};
        }
    }
    // Only a regular file is replaced: a device or a FIFO named here (a screenshot onto
    // /dev/full) stays what it is.
    if (std::error_code error;
        std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
        return {fmt::format("{} is not a regular file", file)};
    }
    // A name of this process's own; a leftover of a crashed run with the same pid is skipped.
    static std::atomic<unsigned> serial = 0;
    std::filesystem::path temporary;
    IoStatus status;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary += fmt::format(".tmp-{}-{}", ::getpid(), serial++);
        status = files.WriteNew(temporary, text);
        if (!status.exists) {
            break;
        }
    }
    if (status.exists) {
        return status;  // nothing of ours to remove
    }
    if (status.ok()) {
        status = files.Rename(temporary, file);
    }
    if (!status.ok()) {
        files.Remove(temporary);
        return status;
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return files.SyncFolder(folder);
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / ".lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = Failure("cannot open", file, errno).error;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        error_ = Failure("cannot lock", file, errno).error;
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // lets go of the lock
    }
}

}  // namespace engine
