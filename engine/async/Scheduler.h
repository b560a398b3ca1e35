#pragma once

// The World's one owner of everything that waits: routines on components, forgotten tasks and
// delayed calls. It runs in the Update phase, after every component's Update: first the actions
// queued by other threads (MainThreadDispatcher.h), then the routines whose wait is over, then
// the delayed calls that are due. It is a service of the World, installed on first use or by
// Scheduler::Install (the program does it at start-up, so dispatched actions run from the first
// frame), and it ends with the World, freeing whatever still waits.
//
// clang-format off
//   class Blinker : public Component {
//       Routine Blink() {
//           for (;;) {
//               co_await Delay(0.5f);
//               Toggle();
//           }
//       }
//       void OnEnable() override { blink_ = StartCoroutine(this, Blink()); }
//       RoutineHandle blink_;
//   };
//
//   Invoke(this, &AdsManager::LoadInterstitial, 0.5f);  // a second one does not cancel the first
//   CancelInvoke(this, &AdsManager::LoadInterstitial);
//   DelayedCall(3.0f, [] { Activate(); }, TimeMode::Realtime);
// clang-format on
//
// A routine started on a component stops, never to resume, when StopCoroutine or
// StopAllCoroutines names it, when the component is destroyed (from the moment it is marked) or
// when its game object stops being active in the hierarchy (noticed on the next routine pass);
// disabling the component alone does not stop it. It runs at once up to its first wait, as a
// forgotten task does. A routine that stops itself runs on to its next wait.
//
// A delayed call made by Invoke belongs to its component: it is dropped when the component is
// destroyed, but runs while the component is disabled or its object inactive. Each request is
// independent; CancelInvoke drops every pending one of that method, or of the component.
//
// Main thread only.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/CodeKey.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

enum class TimeMode { Scaled, Realtime };

// Priorities of the timed services' Update-phase hooks, in the order a frame runs them.
struct UpdateOrder {
    static constexpr int Dispatcher = 100;
    static constexpr int Routines = 200;
    static constexpr int DelayedCalls = 300;
    static constexpr int Tweens = 400;
};

// Names a started routine; none when default-made or when it could not start.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Names a pending delayed call.
struct CallHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CallHandle&) const = default;
};

// A member function as a value that can be compared: the "method name" of a delayed call.
using MethodKey = CodeKey;

class Scheduler {
public:
    // The World's scheduler, made on the first call.
    static Scheduler& Install(World& world);
    // The current World's, installed if needed; null (with an error line) when there is none.
    static Scheduler* Current();

    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Stop(RoutineHandle routine);
    void StopAll(const Component& owner);  // the routines started on it
    bool IsRunning(RoutineHandle routine) const;
    // Routines and forgotten tasks that have not ended.
    int runningCount() const;

    // Calls `call` once `seconds` of game or real time have passed. With a target, the call is
    // dropped if the target is destroyed first; with a method too, CancelCalls can name it.
    CallHandle Schedule(float seconds, TimeMode mode, std::function<void()> call,
                        ObjectId target = {}, std::optional<MethodKey> method = {});
    void Cancel(CallHandle call);
    // The target's pending calls of `method`, or all of them without one.
    void CancelCalls(ObjectId target, const std::optional<MethodKey>& method);
    bool HasCalls(ObjectId target, const std::optional<MethodKey>& method) const;
    int pendingCallCount() const;

    // Stops the routines bound to the target and drops its delayed calls.
    void KillAll(ObjectId target);

private:
    friend uint64_t detail::StartChain(std::coroutine_handle<>, detail::PromiseBase&, Component*);

    struct Call {
        uint64_t id;
        ObjectId target;
        std::optional<MethodKey> method;
        std::function<void()> run;
        TimeMode mode;
        double due;
        bool over = false;  // ran or cancelled
    };

    uint64_t Start(std::coroutine_handle<> frame, detail::PromiseBase& promise, Component* owner);
    bool IsAlive(ObjectId target) const;
    void ResumeRoutines();
    void RunDueCalls();
    void Resume(detail::Chain& chain, std::coroutine_handle<> frame);
    void StopRoutines(ObjectId owner);
    void End(detail::Chain& chain);
    void Free(detail::Chain& chain);
    detail::Chain* Find(RoutineHandle routine) const;

    World& world_;
    std::vector<HookId> hooks_;
    std::vector<std::unique_ptr<detail::Chain>> chains_;
    std::vector<Call> calls_;
    // Shared by every scheduler of the process, so a handle kept from an earlier world never
    // names a routine or call of the next one.
    static inline uint64_t nextId_ = 1;
};

// Starts `routine` as a coroutine of `owner`. Refused (an empty handle and a warning) when the
// owner is null, destroyed or inactive in the hierarchy.
RoutineHandle StartCoroutine(Component* owner, Routine routine);
void StopCoroutine(RoutineHandle routine);
void StopAllCoroutines(Component* owner);

// Calls component->method() after `seconds` of game time.
template <class T, class C>
requires std::derived_from<T, Component> && std::derived_from<T, C> CallHandle
Invoke(T* component, void (C::*method)(), float seconds) {
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler || !component) {
        return {};
    }
    auto call = [target = Ref<T>(component), method] { (target.Get()->*method)(); };
    return scheduler->Schedule(seconds, TimeMode::Scaled, std::move(call), component->GetId(),
                               MethodKey::Of(method));
}

template <class T, class C>
requires std::derived_from<T, Component> && std::derived_from<T, C>
void CancelInvoke(T* component, void (C::*method)()) {
    if (Scheduler* scheduler = Scheduler::Current(); scheduler && component) {
        scheduler->CancelCalls(component->GetId(), MethodKey::Of(method));
    }
}
void CancelInvoke(Component* component);

template <class T, class C>
requires std::derived_from<T, Component> && std::derived_from<T, C>
bool IsInvoking(T* component, void (C::*method)()) {
    Scheduler* scheduler = Scheduler::Current();
    return scheduler && component && scheduler->HasCalls(component->GetId(), MethodKey::Of(method));
}
bool IsInvoking(Component* component);

// A delayed call that is not a method of a component; bound to `target` when one is given.
CallHandle DelayedCall(float seconds, std::function<void()> call, TimeMode mode = TimeMode::Scaled,
                       Object* target = nullptr);
void CancelDelayedCall(CallHandle call);

}  // namespace engine
