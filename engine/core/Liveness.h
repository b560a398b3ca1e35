#pragma once

// Whether the owner of a piece of work is still there when the answer comes back: a service that
// hands work to another thread (or to a later frame) keeps a LifeToken, and every answer carries a
// LifeToken::Watch of it. The token ends with its owner (or earlier, with End), after which every
// watch reads as gone, so an answer that arrives late is dropped instead of reaching a freed
// object. A watch may be read from any thread.
//
//   LifeToken alive_;
//   ...
//   MainThreadDispatcher::Enqueue([watch = alive_.watch(), this] {
//       if (watch) Deliver();
//   });

#include <memory>

namespace engine {

class LifeToken {
public:
    class Watch {
    public:
        Watch() = default;
        explicit operator bool() const { return !state_.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<const int> state) : state_(std::move(state)) {}
        std::weak_ptr<const int> state_;
    };

    LifeToken() = default;
    // A moved or copied owner is a new owner: its token starts afresh.
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    Watch watch() const { return Watch(state_); }
    // Ends the token before its owner goes (an owner that must refuse answers while it shuts
    // down).
    void End() { state_.reset(); }

private:
    std::shared_ptr<const int> state_ = std::make_shared<const int>(0);
};

}  // namespace engine
