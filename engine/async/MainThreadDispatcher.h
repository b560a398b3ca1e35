#pragma once

// Hands work from other threads to the main thread. A worker (an HTTP request, speech synthesis,
// an outside service's callback) enqueues an action; the Scheduler runs everything queued so far
// at the start of the next frame's Update phase, before the routines, in the order it was queued.
//
//   std::thread([result = Fetch()] {
//       MainThreadDispatcher::Enqueue([result] { Apply(result); });
//   }).detach();
//
// Enqueue is the one async call that is safe from any thread. The actions run only while a World
// with a Scheduler steps (the program installs it at start-up: Scheduler::Install); those still
// queued when that Scheduler ends are dropped.

#include <functional>

namespace engine {

class MainThreadDispatcher {
public:
    static void Enqueue(std::function<void()> action);

    // For the Scheduler. Runs the actions queued before the call; those they queue wait for the
    // next call.
    static void RunPending();
    static void DiscardPending();
};

}  // namespace engine
