#pragma once

// Awaitable tasks on C++20 coroutines: the async/await style of the game's timed flows.
//
//   Task<int> CountDown(int from) {
//       for (int i = from; i > 0; --i) {
//           co_await Delay(1.0f);
//       }
//       co_return from;
//   }
//   Task<> Boot() {
//       co_await NextFrame();
//       int counted = co_await CountDown(3);   // nested tasks run in the awaiting one's place
//       ...
//   }
//   Boot().Forget();                            // fire and forget: runs at once to its first wait
//
// A task is lazy: it starts when it is awaited, forgotten or started as a routine on a component
// (StartCoroutine, Scheduler.h), and it can be awaited once. A started task and everything it
// awaits form one chain of coroutine frames, which the World's Scheduler owns and resumes during
// the Update phase of the frame its wait ends in. When a chain is stopped (its wait was
// cancelled, its routine stopped, its component destroyed or deactivated) it never resumes and
// the Scheduler frees every frame of it, so the locals of each frame are destroyed.
//
// An exception that leaves a task passes to the task awaiting it; one that leaves a chain's first
// task ends the chain with an error line.
//
// Main thread only.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

class Component;
template <class T>
class Task;

namespace detail {

struct Chain;

// Hands control back to the awaiting frame when a task ends.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ending) noexcept {
        const std::coroutine_handle<> next = ending.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

struct PromiseBase {
    Chain* chain = nullptr;                // joined when the frame first runs
    std::coroutine_handle<> continuation;  // the awaiting frame; none for a chain's first task
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowIfFailed() const {
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

template <class Promise>
concept ChainedPromise = std::derived_from<Promise, PromiseBase>;

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;

    void return_value(T result) { value.emplace(std::move(result)); }
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    void return_void() {}
    void TakeResult() const { RethrowIfFailed(); }
};

// Makes `frame` the first task of a new chain of the current World's Scheduler, bound to `owner`
// when one is given, and runs it to its first wait. Returns the chain's id (0 when it was not
// started). Defined with the Scheduler.
uint64_t StartChain(std::coroutine_handle<> frame, PromiseBase& promise, Component* owner);

template <class T>
uint64_t Start(Task<T>&& task, Component* owner);

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    // Runs the task on its own, with nobody awaiting it. Prefer StartCoroutine for work that
    // touches an object: a forgotten task is not stopped when an object it uses goes away.
    void Forget() && { detail::Start(std::move(*this), nullptr); }

    auto operator co_await() & noexcept { return Awaiter{frame_}; }
    auto operator co_await() && noexcept { return Awaiter{frame_}; }

private:
    using Handle = std::coroutine_handle<promise_type>;
    friend uint64_t detail::Start<T>(Task&&, Component*);

    explicit Task(Handle frame) : frame_(frame) {}

    void Destroy() {
        if (frame_) {
            std::exchange(frame_, {}).destroy();
        }
    }

    struct Awaiter {
        Handle frame;

        bool await_ready() const noexcept { return frame.done(); }
        template <detail::ChainedPromise Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
            frame.promise().continuation = awaiting;
            frame.promise().chain = awaiting.promise().chain;
            return frame;
        }
        T await_resume() { return frame.promise().TakeResult(); }
    };

    Handle frame_;
};

// The coroutine type of routines on components; the same thing as a Task without a result.
using Routine = Task<>;

template <class T>
uint64_t detail::Start(Task<T>&& task, Component* owner) {
    auto frame = std::exchange(task.frame_, {});
    return frame ? StartChain(frame, frame.promise(), owner) : 0;
}

}  // namespace engine
