// Work handed back from other threads: announced work reaches a headless game at the frame after
// the one it began in, in the order it began, however long each worker takes.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/async/WorldTest.h"

namespace engine::test {
namespace {

class Dispatcher : public WorldTest {
protected:
    Dispatcher() { Scheduler::Install(world); }
    ~Dispatcher() override { MainThreadDispatcher::SetWaitForWork(false); }

    // Begins a work whose worker takes `millis` and records the frame its answer arrives in.
    void Begin(int id, int millis) {
        const auto work = MainThreadDispatcher::BeginWork();
        workers.emplace_back([this, work, id, millis] {
            std::this_thread::sleep_for(std::chrono::milliseconds(millis));
            MainThreadDispatcher::Finish(work, [this, id] {
                arrivals.push_back({id, Time::frameCount()});
            });
        });
    }
    void JoinWorkers() {
        for (std::thread& worker : workers) worker.join();
        workers.clear();
    }

    struct Arrival {
        int id;
        int frame;
        bool operator==(const Arrival&) const = default;
    };
    std::vector<Arrival> arrivals;
    std::vector<std::thread> workers;
};

TEST_F(Dispatcher, AnnouncedWorkArrivesAtAFixedFrameInTheOrderItBegan) {
    MainThreadDispatcher::SetWaitForWork(true);
    Step();
    const int begun = Time::frameCount();
    Begin(1, 60);  // the slowest first: it still comes first
    Begin(2, 0);
    Begin(3, 20);
    Step();
    Begin(4, 0);  // begun a frame later, answered a frame later
    Step(3);
    JoinWorkers();
    EXPECT_THAT(arrivals, ::testing::ElementsAre(Arrival{1, begun + 1}, Arrival{2, begun + 1},
                                                 Arrival{3, begun + 1}, Arrival{4, begun + 2}));
}

// A stop request (a signal) ends a headless frame's wait for a worker at once; the answer
// still comes when the worker is done.
TEST_F(Dispatcher, AStopRequestEndsTheWaitForAWorker) {
    MainThreadDispatcher::SetWaitForWork(true);
    Step();
    std::atomic<bool> release = false;
    const auto work = MainThreadDispatcher::BeginWork();
    std::thread worker([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MainThreadDispatcher::Finish(work, [this] { arrivals.push_back({1, Time::frameCount()}); });
    });
    std::thread stopper([] { MainThreadDispatcher::InterruptWaits(); });
    Step();  // would wait up to 150 s for the worker
    stopper.join();
    EXPECT_TRUE(arrivals.empty()) << "the frame went on without the answer";
    release = true;
    worker.join();
    MainThreadDispatcher::ResumeWaits();
    Step();
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(Dispatcher, InAWindowAnswersRunAsTheyComeAndPlainActionsFromAnyThread) {
    Begin(1, 0);
    std::thread other([] { MainThreadDispatcher::Enqueue([] {}); });
    other.join();
    JoinWorkers();
    Step();
    EXPECT_THAT(arrivals, ::testing::SizeIs(1));
    // A work that finishes with nothing to hand over is simply done.
    MainThreadDispatcher::SetWaitForWork(true);
    MainThreadDispatcher::Finish(MainThreadDispatcher::BeginWork(), {});
    Step();
}

}  // namespace
}  // namespace engine::test
