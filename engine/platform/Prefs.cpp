#include "engine/platform/Prefs.h"

#include <utility>

#include <fmt/std.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"

namespace engine {
namespace {

// The World's store and the hook that writes it at the end of every frame that changed it.
class PrefsService {
public:
    PrefsService(std::unique_ptr<KeyValueStore> store, std::unique_ptr<FolderLock> lock)
        : world_(*World::Current()), lock_(std::move(lock)), store_(std::move(store)) {
        // After every other end-of-frame hook, so what they store goes out in the same frame.
        hook_ = world_.AddHook(FramePhase::EndOfFrame, kLast, [this] {
            if (store_->HasUnsavedChanges()) {
                store_->Save();
            }
        });
    }
    ~PrefsService() { world_.RemoveHook(hook_); }
    PrefsService(const PrefsService&) = delete;
    PrefsService& operator=(const PrefsService&) = delete;

    KeyValueStore& store() { return *store_; }

private:
    static constexpr int kLast = 1'000'000;

    World& world_;
    std::unique_ptr<FolderLock> lock_;  // let go after the store's last save
    std::unique_ptr<KeyValueStore> store_;
    HookId hook_ = 0;
};

// The hold on the store's folder; null when it cannot be had. A folder another program holds
// leaves the store read-only.
std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& file, FileSystem& files) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (IoStatus made = files.CreateFolders(folder); !made.ok()) {
        return nullptr;  // the first save says why
    }
    auto lock = std::make_unique<FolderLock>(folder);
    if (lock->state() == FolderLock::State::Unavailable) {
        Log::Warn("saved store: {}; saving without a lock on the folder", lock->error());
    }
    return lock;
}

// Temporary files a save of a program that was killed left beside the store. Only the lock's
// holder writes, so none of them can still be in use.
void RemoveLeftovers(const std::filesystem::path& file, FileSystem& files) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            files.Remove(entry.path());
        }
    }
}

template <class MakeStore>
void Install(MakeStore makeStore) {
    World* world = World::Current();
    if (world == nullptr) {
        Log::Error("saved store: opened without a World; ignored");
        return;
    }
    // The old store saves (and lets go of its folder) before the new one reads, in case both
    // use the same file.
    world->RemoveService<PrefsService>();
    auto [store, lock] = makeStore();
    world->EmplaceService<PrefsService>(std::move(store), std::move(lock));
}

}  // namespace

void Prefs::Open(std::filesystem::path file, std::shared_ptr<FileSystem> files) {
    Install([&] {
        std::unique_ptr<FolderLock> lock = LockFolder(file, *files);
        if (lock && lock->state() == FolderLock::State::Held) {
            RemoveLeftovers(file, *files);
        }
        auto store = std::make_unique<KeyValueStore>(file, std::move(files));
        if (lock && lock->state() == FolderLock::State::HeldElsewhere) {
            Log::Error(
                "saved store: another copy of the game is using {}; this one plays without "
                "saving (close the other to keep progress)",
                file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
            store->KeepChangesInMemory();
            Toast::Show("Vexil is open twice: progress here is not saved");
        }
        return std::pair{std::move(store), std::move(lock)};
    });
}

void Prefs::OpenInMemory() {
    Install([] {
        return std::pair{std::make_unique<KeyValueStore>(), std::unique_ptr<FolderLock>()};
    });
}

KeyValueStore& Prefs::Store() {
    World* world = World::Current();
    if (world == nullptr) {
        static KeyValueStore outsideAnyWorld;
        Log::Error("saved store: used without a World; values are kept in memory only");
        return outsideAnyWorld;
    }
    if (auto* service = world->GetService<PrefsService>()) {
        return service->store();
    }
    Log::Warn("saved store: none was opened; values are kept in memory only");
    OpenInMemory();
    return world->GetService<PrefsService>()->store();
}

}  // namespace engine
