#pragma once

// Test helpers for saved state: real files with one step that fails as if the machine stopped
// right there.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/support/TempFolder.h"

namespace engine::test {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The machine's files, except that the step set in `failing` fails. A failing write leaves half
// its text behind, and while a step is failing nothing is cleaned up either (Remove does
// nothing): what a crash at that step would leave.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Step { None, Read, Write, SyncFile, Rename, SyncFolder };

    Step failing = Step::None;
    int writes = 0;  // Write calls that got through

    FileContents Read(const Path& file) override {
        if (failing == Step::Read) {
            return {FileContents::State::Failed, {}, "read failed (test)"};
        }
        return files_->Read(file);
    }
    bool Exists(const Path& path) override { return files_->Exists(path); }
    IoStatus CreateFolders(const Path& folder) override { return files_->CreateFolders(folder); }
    IoStatus Write(const Path& file, std::string_view text) override {
        if (failing == Step::Write) {
            files_->Write(file, text.substr(0, text.size() / 2));
            return {"write failed (test)"};
        }
        ++writes;
        return files_->Write(file, text);
    }
    IoStatus WriteNew(const Path& file, std::string_view text) override {
        if (failing == Step::Write) {
            files_->WriteNew(file, text.substr(0, text.size() / 2));
            return {"write failed (test)"};
        }
        if (failing == Step::SyncFile) {
            files_->WriteNew(file, text);
            return {"sync failed (test)"};
        }
        ++writes;
        return files_->WriteNew(file, text);
    }
    IoStatus SyncFile(const Path& file) override {
        return failing == Step::SyncFile ? IoStatus{"sync failed (test)"} : files_->SyncFile(file);
    }
    IoStatus Rename(const Path& from, const Path& to) override {
        return failing == Step::Rename ? IoStatus{"rename failed (test)"}
                                       : files_->Rename(from, to);
    }
    IoStatus SyncFolder(const Path& folder) override {
        return failing == Step::SyncFolder ? IoStatus{"folder sync failed (test)"}
                                           : files_->SyncFolder(folder);
    }
    void Remove(const Path& file) override {
        if (failing == Step::None) {
            files_->Remove(file);
        }
    }

private:
    std::shared_ptr<FileSystem> files_ = LocalFileSystem();
};

}  // namespace engine::test
