#pragma once

// Cancellation of waits. A CancellationSource hands out tokens; a wait given a token ends its
// routine when the source is cancelled: the routine never resumes and its coroutine frames are
// freed by the Scheduler on its next pass. A source, once cancelled, stays cancelled; make a new
// one for later waits.
//
//   CancellationSource cancel;
//   co_await Delay(2.0f, cancel.Token());   // elsewhere: cancel.Cancel();
//
// Main thread only.

#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled

    bool IsCancelled() const { return state_ && *state_; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> state) : state_(std::move(state)) {}

    std::shared_ptr<const bool> state_;
};

class CancellationSource {
public:
    void Cancel() { *state_ = true; }
    bool IsCancelled() const { return *state_; }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<bool> state_ = std::make_shared<bool>(false);
};

}  // namespace engine
