#include "engine/async/MainThreadDispatcher.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;

    std::vector<std::function<void()>> TakeAll() {
        std::lock_guard lock(mutex);
        return std::exchange(actions, {});
    }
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

void MainThreadDispatcher::RunPending() {
    // Taken out under the lock and run outside it, so an action may enqueue more.
    for (auto& action : TheQueue().TakeAll()) {
        action();
    }
}

void MainThreadDispatcher::DiscardPending() {
    TheQueue().TakeAll();
}

}  // namespace engine
