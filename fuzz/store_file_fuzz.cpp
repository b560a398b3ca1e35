// The saved store's file: whatever prefs.json holds, the store reads what it can, keeps the file
// aside when it cannot use it, and saves so that the file reads back to the same values.

#include <map>

#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"
#include "fuzz/Fuzz.h"

namespace {

// One file in memory: the input, then whatever the store writes.
class MemoryFiles final : public engine::FileSystem {
public:
    std::map<Path, std::string> files;

    engine::FileContents Read(const Path& file) override {
        const auto found = files.find(file);
        if (found == files.end())
            return {engine::FileContents::State::Missing, {}, {}};
        return {engine::FileContents::State::Read, found->second, {}};
    }
    bool Exists(const Path& path) override { return files.contains(path); }
    engine::IoStatus CreateFolders(const Path&) override { return {}; }
    engine::IoStatus Write(const Path& file, std::string_view text) override {
        files[file] = std::string(text);
        return {};
    }
    engine::IoStatus WriteNew(const Path& file, std::string_view text) override {
        if (files.contains(file))
            return {"exists"};
        return Write(file, text);
    }
    engine::IoStatus SyncFile(const Path&) override { return {}; }
    engine::IoStatus Rename(const Path& from, const Path& to) override {
        files[to] = files[from];
        files.erase(from);
        return {};
    }
    engine::IoStatus SyncFolder(const Path&) override { return {}; }
    void Remove(const Path& file) override { files.erase(file); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    auto files = std::make_shared<MemoryFiles>();
    files->files["prefs.json"] = std::string(fuzz::Text(data, size));
    std::string written;
    {
        engine::KeyValueStore store("prefs.json", files);
        store.GetInt("done_rate", 1);
        store.GetFloat("Offset", 0.5f);
        store.GetString("GAME_DATA", "{}");
        store.SetInt("done_rate", store.GetInt("done_rate") + 1 > 0 ? 2 : 3);
        store.KeepAside("GAME_DATA");
        written = store.ToText();
        fuzz::Require(store.Save(), "a save to memory failed");
    }
    // What the store holds is what the file reads back to (rewritten or, unchanged, as it was).
    engine::KeyValueStore again("prefs.json", files);
    fuzz::Require(again.ToText() == written, "the written store does not read back the same");
    return 0;
}
