#pragma once

// What a task or routine can wait for. Each resumes during the Update phase of the first frame
// in which it is over, in the Scheduler's routine pass (after every component's Update):
//
//   co_await NextFrame();                    // the next frame's pass
//   co_await Delay(0.5f);                    // 0.5 s of game time (scaled by Time::timeScale)
//   co_await DelayRealtime(3.0f);            // 3 s of real time, whatever the time scale
//   co_await WaitUntil([&] { return ready; });  // true at once, or polled once per frame
//
// A wait given a cancelled token ends its chain instead: the task never resumes (Cancellation.h).
// A delay of zero or less waits for the next routine pass.

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

namespace detail {

struct Wait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition };

    Kind kind;
    float seconds = 0;
    std::function<bool()> condition;
    CancellationToken token;
};

// Parks `chain` on `wait`, to resume `frame` when it is over. Defined with the Scheduler.
void Suspend(Chain& chain, Wait wait, std::coroutine_handle<> frame);

class WaitAwaiter {
public:
    explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}

    bool await_ready() const {
        return !wait_.token.IsCancelled() && wait_.kind == Wait::Kind::Condition &&
               wait_.condition();
    }
    template <ChainedPromise Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        Suspend(*frame.promise().chain, std::move(wait_), frame);
    }
    void await_resume() const noexcept {}

private:
    Wait wait_;
};

}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return detail::WaitAwaiter({detail::Wait::Kind::NextFrame});
}

inline detail::WaitAwaiter Delay(float seconds, CancellationToken token = {}) {
    return detail::WaitAwaiter({detail::Wait::Kind::GameTime, seconds, {}, std::move(token)});
}

inline detail::WaitAwaiter DelayRealtime(float seconds, CancellationToken token = {}) {
    return detail::WaitAwaiter({detail::Wait::Kind::RealTime, seconds, {}, std::move(token)});
}

inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition,
                                     CancellationToken token = {}) {
    return detail::WaitAwaiter(
        {detail::Wait::Kind::Condition, 0, std::move(condition), std::move(token)});
}

}  // namespace engine
