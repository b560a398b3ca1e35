#include "engine/platform/Prefs.h"

#include <tuple>
#include <utility>

#include <fmt/std.h>

#include "engine/core/Log.h"
#include "engine/core/TextMark.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"

namespace engine {
namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// The hold on the store's folder; null when the folder cannot be made (`error` says why).
std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& file, FileSystem& files,
                                       std::string& error) {
    if (IoStatus made = files.CreateFolders(FolderOf(file)); !made.ok()) {
        error = made.error;
        return nullptr;
    }
    return std::make_unique<FolderLock>(FolderOf(file));
}

// Temporary files a save of a program that was killed left beside the store. Only the lock's
// holder writes, so none of them can still be in use.
void RemoveLeftovers(const std::filesystem::path& file, FileSystem& files) {
    const std::filesystem::path folder = FolderOf(file);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            files.Remove(entry.path());
        }
    }
}

// The World's store and the hook that writes it at the end of every frame that changed it.
// Without the hold on the data folder the store keeps its changes in memory, and the hook asks
// for the hold again every few seconds: once the other copy of the game has gone, this one reads
// the store afresh (what the other saved wins; nothing of this copy is merged in) and saves from
// then on.
class PrefsService {
public:
    PrefsService(std::unique_ptr<KeyValueStore> store, std::unique_ptr<FolderLock> lock,
                 std::shared_ptr<FileSystem> files)
        : world_(*World::Current()),
          lock_(std::move(lock)),
          store_(std::move(store)),
          files_(std::move(files)) {
        // After every other end-of-frame hook, so what they store goes out in the same frame.
        hook_ = world_.AddHook(FramePhase::EndOfFrame, kLast, [this] { EndOfFrame(); });
        lastTry_ = Time::unscaledTime();
    }
    ~PrefsService() { world_.RemoveHook(hook_); }
    PrefsService(const PrefsService&) = delete;
    PrefsService& operator=(const PrefsService&) = delete;

    KeyValueStore& store() { return *store_; }
    Event<>& reloaded() { return reloaded_; }
    bool waitingForLock() const { return files_ != nullptr; }
    bool openTwice() const { return openTwice_; }
    void SetOpenTwice() { openTwice_ = true; }

    // The player hears once per run that progress is not being kept.
    void TellPlayerOnce() {
        if (!toldPlayer_) {
            toldPlayer_ = true;
            Toast::Show(N_("Progress cannot be saved!"));
        }
    }
    void MarkToldPlayer() { toldPlayer_ = true; }

private:
    static constexpr int kLast = 1'000'000;
    static constexpr float kLockRetrySeconds = 3;

    void EndOfFrame() {
        if (waitingForLock() && Time::unscaledTime() - lastTry_ >= kLockRetrySeconds) {
            lastTry_ = Time::unscaledTime();
            TryLock();
        }
        if (store_->HasUnsavedChanges() && !store_->Save() && store_->writable()) {
            TellPlayerOnce();
        }
    }

    void TryLock() {
        const std::filesystem::path folder = FolderOf(store_->file());
        auto lock = std::make_unique<FolderLock>(folder);
        if (lock->state() != FolderLock::State::Held) {
            return;
        }
        lock_ = std::move(lock);
        openTwice_ = false;
        RemoveLeftovers(store_->file(), *files_);
        files_.reset();
        store_->Reload();
        Log::Info("saved store: {} is free now; this copy reads it again and saves from now on",
                  folder);
        Toast::Show(N_("Progress is saved from now on"));
        reloaded_.Invoke();
    }

    World& world_;
    std::unique_ptr<FolderLock> lock_;  // let go after the store's last save
    std::unique_ptr<KeyValueStore> store_;
    std::shared_ptr<FileSystem> files_;  // set while the hold is still to be had
    Event<> reloaded_;
    HookId hook_ = 0;
    float lastTry_ = 0;  // real seconds
    bool toldPlayer_ = false;
    bool openTwice_ = false;  // another copy holds the folder: nothing is lost by not saving
};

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
    auto [store, lock, waitForLock] = makeStore();
    world->EmplaceService<PrefsService>(std::move(store), std::move(lock), std::move(waitForLock));
}

}  // namespace

void Prefs::Open(std::filesystem::path file, std::shared_ptr<FileSystem> files) {
    bool tellPlayer = false;
    bool openTwice = false;
    Install([&] {
        std::string error;
        std::unique_ptr<FolderLock> lock = LockFolder(file, *files, error);
        const bool held = lock && lock->state() == FolderLock::State::Held;
        if (held) {
            RemoveLeftovers(file, *files);
        }
        auto store = std::make_unique<KeyValueStore>(file, files);
        std::shared_ptr<FileSystem> waitForLock;
        if (held) {
            tellPlayer = !store->writable();  // a file that cannot be read is not written
        } else if (lock && lock->state() == FolderLock::State::HeldElsewhere) {
            Log::Error(
                "saved store: another copy of the game is using {}; this one plays without "
                "saving until the other closes",
                FolderOf(file));
            store->KeepChangesInMemory();
            waitForLock = files;
            openTwice = true;
            Toast::Show(N_("Vexil is open twice: progress here is not saved"));
        } else {
            // Without the hold two copies could overwrite each other: none is better.
            Log::Error("saved store: {}; this copy plays without saving",
                       lock ? lock->error() : error);
            store->KeepChangesInMemory();
            waitForLock = lock ? files : nullptr;
            tellPlayer = true;
        }
        return std::tuple{std::move(store), std::move(lock), std::move(waitForLock)};
    });
    if (auto* service = World::Current() ? World::Current()->GetService<PrefsService>() : nullptr) {
        if (tellPlayer) {
            service->TellPlayerOnce();
        } else if (openTwice) {
            service->SetOpenTwice();
            service->MarkToldPlayer();  // the open-twice toast said it
        }
    }
}

void Prefs::OpenInMemory() {
    Install([] {
        return std::tuple{std::make_unique<KeyValueStore>(), std::unique_ptr<FolderLock>(),
                          std::shared_ptr<FileSystem>()};
    });
}

Event<>& Prefs::Reloaded() {
    Store();                         // makes the service when none was opened
    static Event<> outsideAnyWorld;  // never invoked
    return World::Current() ? World::Current()->GetService<PrefsService>()->reloaded()
                            : outsideAnyWorld;
}

bool Prefs::ProgressLost() {
    KeyValueStore& store = Store();
    if (store.Save() || !store.HasUnsavedChanges()) {
        return false;
    }
    const auto* service = World::Current() ? World::Current()->GetService<PrefsService>() : nullptr;
    return !(service && service->openTwice());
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
