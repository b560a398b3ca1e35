#pragma once

// Hands work from other threads to the main thread. A worker (an HTTP request, speech synthesis,
// an outside service's callback) enqueues an action; the Scheduler runs everything queued so far
// at the start of the next frame's Update phase, before the routines, in the order it was queued.
//
//   std::thread([result = Fetch()] {
//       MainThreadDispatcher::Enqueue([result] { Apply(result); });
//   }).detach();
//
// Work whose answer the game waits for is announced, so that a headless run can make its
// arrival a matter of frames rather than of the machine's load:
//
//   const auto work = MainThreadDispatcher::BeginWork();        // main thread, as it starts
//   std::thread([work] {
//       MainThreadDispatcher::Finish(work, [answer = Fetch()] { Apply(answer); });
//   }).detach();
//
// With SetWaitForWork(true) (headless runs), RunPending first waits for every work begun before
// it and runs the answers in the order the works began: an answer reaches the game in the first
// frame after the one its work began in, however long the worker took. In a window the answers
// run as they come.
//
// Enqueue and Finish are the async calls that are safe from any thread. The actions run only
// while a World with a Scheduler steps (the program installs it at start-up: Scheduler::Install);
// those still queued when that Scheduler ends are dropped.

#include <cstdint>
#include <functional>

namespace engine {

class MainThreadDispatcher {
public:
    using WorkId = uint64_t;

    static void Enqueue(std::function<void()> action);

    // Announces a work on another thread (main thread). Its worker calls Finish exactly once,
    // with the action that hands the answer over (empty when there is nothing to hand over).
    static WorkId BeginWork();
    static void Finish(WorkId work, std::function<void()> action);
    static void SetWaitForWork(bool wait);
    // From now on RunPending waits for no worker (the program is stopping). Safe in a signal
    // handler. ResumeWaits undoes it (a new run).
    static void InterruptWaits();
    static void ResumeWaits();

    // For the Scheduler. Runs the actions queued before the call; those they queue wait for the
    // next call.
    static void RunPending();
    static void DiscardPending();
};

}  // namespace engine
