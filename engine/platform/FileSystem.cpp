#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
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

class LocalFiles final : public FileSystem {
public:
    FileContents Read(const Path& file) override {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::error_code error;
            if (!std::filesystem::exists(file, error) && !error) {
                return {FileContents::State::Missing, {}, {}};
            }
            return {FileContents::State::Failed, {}, fmt::format("cannot open {}", file)};
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            return {FileContents::State::Failed, {}, fmt::format("cannot read {}", file)};
        }
        return {FileContents::State::Read, std::move(text).str(), {}};
    }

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
        Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) {
            return Failure("cannot create", file, errno);
        }
        while (!text.empty()) {
            const ssize_t written = ::write(fd.get(), text.data(), text.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return Failure("cannot write", file, written < 0 ? errno : EIO);
            }
            text.remove_prefix(static_cast<size_t>(written));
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

std::shared_ptr<FileSystem> LocalFileSystem() {
    return std::make_shared<LocalFiles>();
}

IoStatus WriteDurably(FileSystem& files, const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    IoStatus status = files.Write(temporary, text);
    if (status.ok()) {
        status = files.SyncFile(temporary);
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

}  // namespace engine
