#include "engine/async/MainThreadDispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Longer than any bounded worker (an HTTP exchange is cut at two minutes): past it the frame goes
// on without the answer rather than hang.
constexpr auto kLongestWait = std::chrono::seconds(150);
// How often a wait looks whether the program is to stop.
constexpr auto kStopCheck = std::chrono::milliseconds(20);

// Lock-free, so a signal handler may set it.
std::atomic<bool> waitsInterrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);

struct Queue {
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::function<void()>> actions;
    // Answers of announced works, by the order the works began (kept only while waiting).
    std::map<MainThreadDispatcher::WorkId, std::function<void()>> answers;
    std::set<MainThreadDispatcher::WorkId> running;
    MainThreadDispatcher::WorkId nextWork = 1;
    bool waitForWork = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) {
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

MainThreadDispatcher::WorkId MainThreadDispatcher::BeginWork() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    const WorkId work = queue.nextWork++;
    queue.running.insert(work);
    return work;
}

void MainThreadDispatcher::Finish(WorkId work, std::function<void()> action) {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.running.erase(work);
        if (action) {
            if (queue.waitForWork) {
                queue.answers.emplace(work, std::move(action));
            } else {
                queue.actions.push_back(std::move(action));
            }
        }
    }
    queue.finished.notify_all();
}

void MainThreadDispatcher::SetWaitForWork(bool wait) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.waitForWork = wait;
    if (!wait) {
        for (auto& [work, action] : queue.answers) {
            queue.actions.push_back(std::move(action));
        }
        queue.answers.clear();
    }
}

void MainThreadDispatcher::RunPending() {
    Queue& queue = TheQueue();
    std::vector<std::function<void()>> due;
    {
        std::unique_lock lock(queue.mutex);
        if (queue.waitForWork) {
            const WorkId before = queue.nextWork;
            const auto begunEarlier = [&] {
                return queue.running.empty() || *queue.running.begin() >= before;
            };
            // In slices, so that a stop request ends the wait at once.
            const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
            while (!begunEarlier() && !waitsInterrupted.load()) {
                if (std::chrono::steady_clock::now() >= giveUp) {
                    Log::Error("a worker has not answered for {} s; the game goes on without it",
                               kLongestWait.count());
                    break;
                }
                queue.finished.wait_for(lock, kStopCheck, begunEarlier);
            }
        }
        due = std::exchange(queue.actions, {});
        // Only the answers of works begun before this call: one begun meanwhile and already done
        // waits for the next call, as it would had it taken longer.
        const WorkId before = queue.nextWork;
        while (!queue.answers.empty() && queue.answers.begin()->first < before) {
            due.push_back(std::move(queue.answers.begin()->second));
            queue.answers.erase(queue.answers.begin());
        }
    }
    // Run outside the lock, so an action may enqueue more.
    for (auto& action : due) {
        action();
    }
}

void MainThreadDispatcher::InterruptWaits() {
    waitsInterrupted.store(true);
}

void MainThreadDispatcher::ResumeWaits() {
    waitsInterrupted.store(false);
}

void MainThreadDispatcher::DiscardPending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.clear();
    queue.answers.clear();
}

}  // namespace engine
