#include "engine/async/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/WorldService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Sums of float frame times fall a hair short of the round figures a wait was given.
constexpr double kTimeTolerance = 1e-5;

double Clock(TimeMode mode) {
    return mode == TimeMode::Scaled ? Time::time() : Time::unscaledTime();
}

void ReportFailure(const detail::PromiseBase& promise) {
    if (!promise.error) {
        return;
    }
    try {
        std::rethrow_exception(promise.error);
    } catch (const std::exception& error) {
        Log::Error("async: a routine ended with an exception: {}", error.what());
    } catch (...) {
        Log::Error("async: a routine ended with an exception");
    }
}

}  // namespace

// The frames of one started task and of the tasks it awaits, innermost last. Only the innermost
// one waits; the others wait for it.
struct detail::Chain {
    uint64_t id;
    std::coroutine_handle<> root;
    PromiseBase* rootPromise;
    Ref<Component> owner;  // set for a routine of a component

    Wait wait;
    double due = 0;  // a frame count for NextFrame, a clock reading for the delays
    std::coroutine_handle<> waiting;

    bool running = false;
    bool stopRequested = false;
    bool ended = false;  // its frames are freed
};

namespace {

bool MayGoOn(const detail::Chain& chain) {
    if (chain.wait.token.IsCancelled()) {
        return false;
    }
    if (!chain.owner.Id()) {
        return true;
    }
    const Component* owner = chain.owner.Get();
    return owner && !owner->IsDestroyed() && owner->gameObject()->activeInHierarchy();
}

// The clocks as a pass sees them, read once for all its routines.
struct Now {
    int frame = Time::frameCount();
    double game = Clock(TimeMode::Scaled);
    double real = Clock(TimeMode::Realtime);
};

bool IsOver(const detail::Chain& chain, const Now& now) {
    switch (chain.wait.kind) {
        case detail::Wait::Kind::NextFrame:
            return now.frame > chain.due;
        case detail::Wait::Kind::GameTime:
            return now.game + kTimeTolerance >= chain.due;
        case detail::Wait::Kind::RealTime:
            return now.real + kTimeTolerance >= chain.due;
        case detail::Wait::Kind::Condition:
            return chain.wait.condition();
    }
    return false;
}

}  // namespace

uint64_t detail::StartChain(std::coroutine_handle<> frame, PromiseBase& promise, Component* owner) {
    if (Scheduler* scheduler = Scheduler::Current()) {
        return scheduler->Start(frame, promise, owner);
    }
    frame.destroy();
    return 0;
}

void detail::Suspend(Chain& chain, Wait wait, std::coroutine_handle<> frame) {
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            chain.due = Time::frameCount();
            break;
        case Wait::Kind::GameTime:
            chain.due = Clock(TimeMode::Scaled) + wait.seconds;
            break;
        case Wait::Kind::RealTime:
            chain.due = Clock(TimeMode::Realtime) + wait.seconds;
            break;
        case Wait::Kind::Condition:
            break;
    }
    chain.wait = std::move(wait);
    chain.waiting = frame;
}

Scheduler& Scheduler::Install(World& world) {
    return InstallService<Scheduler>(world);
}

Scheduler* Scheduler::Current() {
    return CurrentService<Scheduler>("routines and delayed calls");
}

Scheduler::Scheduler(World& world) : world_(world) {
    hooks_ = {
        // What other threads hand back (an ad network's events among it) is delivered while
        // the game is suspended too, as a platform's callbacks are; the clocks stand still.
        world.AddHook(FramePhase::Update, UpdateOrder::Dispatcher, MainThreadDispatcher::RunPending,
                      WhileSuspended::Run),
        world.AddHook(FramePhase::Update, UpdateOrder::Routines, [this] { ResumeRoutines(); }),
        world.AddHook(FramePhase::Update, UpdateOrder::DelayedCalls, [this] { RunDueCalls(); }),
    };
}

Scheduler::~Scheduler() {
    for (HookId hook : hooks_) {
        world_.RemoveHook(hook);
    }
    MainThreadDispatcher::DiscardPending();
    // Freeing frames runs their locals' destructors, which may still ask for the scheduler.
    const auto chains = std::move(chains_);
    for (const auto& chain : chains) {
        if (!chain->ended) {
            Free(*chain);
        }
    }
}

uint64_t Scheduler::Start(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                          Component* owner) {
    auto& chain = *chains_.emplace_back(std::make_unique<detail::Chain>(
        detail::Chain{.id = nextId_++, .root = frame, .rootPromise = &promise, .owner = owner}));
    promise.chain = &chain;
    Resume(chain, frame);
    return chain.id;
}

bool Scheduler::IsAlive(ObjectId target) const {
    const Object* object = world_.Resolve(target);
    return object && !object->IsDestroyed();
}

void Scheduler::ResumeRoutines() {
    const Now now;
    // Chains started during the pass first wait for the next one.
    for (size_t i = 0, count = chains_.size(); i < count; ++i) {
        detail::Chain& chain = *chains_[i];
        if (chain.ended) {
            continue;
        }
        if (!MayGoOn(chain)) {
            Free(chain);
        } else if (IsOver(chain, now)) {
            Resume(chain, chain.waiting);
        }
    }
    std::erase_if(chains_, [](const auto& chain) { return chain->ended; });
}

void Scheduler::Resume(detail::Chain& chain, std::coroutine_handle<> frame) {
    chain.running = true;
    frame.resume();
    chain.running = false;
    if (chain.stopRequested || chain.root.done()) {
        Free(chain);
    }
}

void Scheduler::End(detail::Chain& chain) {
    if (chain.running) {
        chain.stopRequested = true;
    } else if (!chain.ended) {
        Free(chain);
    }
}

void Scheduler::Free(detail::Chain& chain) {
    chain.ended = true;
    if (chain.root.done()) {
        ReportFailure(*chain.rootPromise);
    }
    chain.wait = {};
    // Destroying the first frame destroys the tasks it awaits, which its frame holds.
    std::exchange(chain.root, {}).destroy();
}

detail::Chain* Scheduler::Find(RoutineHandle routine) const {
    for (const auto& chain : chains_) {
        if (chain->id == routine.id) {
            return chain->ended ? nullptr : chain.get();
        }
    }
    return nullptr;
}

void Scheduler::Stop(RoutineHandle routine) {
    if (detail::Chain* chain = Find(routine)) {
        End(*chain);
    }
}

void Scheduler::StopAll(const Component& owner) {
    StopRoutines(owner.GetId());
}

void Scheduler::StopRoutines(ObjectId owner) {
    // By index: freeing frames may start or stop routines.
    for (size_t i = 0; i < chains_.size(); ++i) {
        if (chains_[i]->owner.Id() == owner) {
            End(*chains_[i]);
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
    const detail::Chain* chain = Find(routine);
    return chain && !chain->stopRequested;
}

int Scheduler::runningCount() const {
    return static_cast<int>(std::count_if(chains_.begin(), chains_.end(), [](const auto& chain) {
        return !chain->ended && !chain->stopRequested;
    }));
}

CallHandle Scheduler::Schedule(float seconds, TimeMode mode, std::function<void()> call,
                               ObjectId target, std::optional<MethodKey> method) {
    const uint64_t id = nextId_++;
    calls_.push_back({id, target, std::move(method), std::move(call), mode, Clock(mode) + seconds});
    return {id};
}

void Scheduler::RunDueCalls() {
    // By index and moved out before running: a call may schedule more, which wait for the next
    // pass.
    for (size_t i = 0, count = calls_.size(); i < count; ++i) {
        Call& call = calls_[i];
        if (call.over) {
            continue;
        }
        if (call.target && !IsAlive(call.target)) {
            call.over = true;
        } else if (Clock(call.mode) + kTimeTolerance >= call.due) {
            call.over = true;
            const auto run = std::move(call.run);
            run();
        }
    }
    std::erase_if(calls_, [](const Call& call) { return call.over; });
}

void Scheduler::Cancel(CallHandle handle) {
    for (Call& call : calls_) {
        if (call.id == handle.id) {
            call.over = true;
        }
    }
}

void Scheduler::CancelCalls(ObjectId target, const std::optional<MethodKey>& method) {
    for (Call& call : calls_) {
        if (call.target == target && (!method || call.method == method)) {
            call.over = true;
        }
    }
}

bool Scheduler::HasCalls(ObjectId target, const std::optional<MethodKey>& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.over && call.target == target && (!method || call.method == method);
    });
}

int Scheduler::pendingCallCount() const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& call) { return !call.over; }));
}

void Scheduler::KillAll(ObjectId target) {
    if (!target) {
        return;
    }
    StopRoutines(target);
    CancelCalls(target, std::nullopt);
}

RoutineHandle StartCoroutine(Component* owner, Routine routine) {
    if (!owner || owner->IsDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warn("async: a routine cannot start on '{}', which is {}",
                  owner ? owner->GetName() : "nothing",
                  owner && owner->IsDestroyed() ? "destroyed" : "inactive");
        return {};
    }
    return {detail::Start(std::move(routine), owner)};
}

void StopCoroutine(RoutineHandle routine) {
    if (Scheduler* scheduler = Scheduler::Current()) {
        scheduler->Stop(routine);
    }
}

void StopAllCoroutines(Component* owner) {
    if (Scheduler* scheduler = Scheduler::Current(); scheduler && owner) {
        scheduler->StopAll(*owner);
    }
}

void CancelInvoke(Component* component) {
    if (Scheduler* scheduler = Scheduler::Current(); scheduler && component) {
        scheduler->CancelCalls(component->GetId(), std::nullopt);
    }
}

bool IsInvoking(Component* component) {
    Scheduler* scheduler = Scheduler::Current();
    return scheduler && component && scheduler->HasCalls(component->GetId(), std::nullopt);
}

CallHandle DelayedCall(float seconds, std::function<void()> call, TimeMode mode, Object* target) {
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler) {
        return {};
    }
    return scheduler->Schedule(seconds, mode, std::move(call),
                               target ? target->GetId() : ObjectId{});
}

void CancelDelayedCall(CallHandle call) {
    if (Scheduler* scheduler = Scheduler::Current()) {
        scheduler->Cancel(call);
    }
}

}  // namespace engine
