#include "game/core/AsyncHelper.h"

#include "game/core/WorldOwned.h"

namespace game {

namespace {

// Kept by the World, so a new World starts with a fresh source.
struct Master {
    engine::CancellationSource source;
};

}  // namespace

engine::CancellationSource& AsyncHelper::MasterSource() {
    return WorldOwned<Master>().source;
}

void AsyncHelper::CancelAllAsynchronous() {
    MasterSource().Cancel();
    MasterSource() = engine::CancellationSource();
}

}  // namespace game
