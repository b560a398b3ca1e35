#pragma once
// The cancellable delay that the game's timed flows await: Delay counts scaled game time on the
// per-frame update, and CancelAllAsynchronous ends every pending one (the routine awaiting it
// never resumes) while later delays work again.
//
//   co_await AsyncHelper::Delay(3.0f);

#include "engine/async/Cancellation.h"
#include "engine/async/Wait.h"

namespace game {

class AsyncHelper {
public:
    static auto Delay(float second) { return engine::Delay(second, MasterSource().Token()); }
    static void CancelAllAsynchronous();

private:
    static engine::CancellationSource& MasterSource();
};

}  // namespace game
