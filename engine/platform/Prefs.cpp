#include "engine/platform/Prefs.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The World's store and the hook that writes it at the end of every frame that changed it.
class PrefsService {
public:
    explicit PrefsService(std::unique_ptr<KeyValueStore> store)
        : world_(*World::Current()), store_(std::move(store)) {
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
    std::unique_ptr<KeyValueStore> store_;
    HookId hook_ = 0;
};

template <class MakeStore>
void Install(MakeStore makeStore) {
    World* world = World::Current();
    if (world == nullptr) {
        Log::Error("saved store: opened without a World; ignored");
        return;
    }
    // The old store saves before the new one reads, in case both use the same file.
    world->RemoveService<PrefsService>();
    world->EmplaceService<PrefsService>(makeStore());
}

}  // namespace

void Prefs::Open(std::filesystem::path file, std::shared_ptr<FileSystem> files) {
    Install([&] { return std::make_unique<KeyValueStore>(std::move(file), std::move(files)); });
}

void Prefs::OpenInMemory() {
    Install([] { return std::make_unique<KeyValueStore>(); });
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
