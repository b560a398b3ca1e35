#include "game/core/AsyncHelper.h"

namespace game {

engine::CancellationSource& AsyncHelper::MasterSource() {
    static engine::CancellationSource master;
    return master;
}

void AsyncHelper::CancelAllAsynchronous() {
    MasterSource().Cancel();
    MasterSource() = engine::CancellationSource();
}

}  // namespace game
