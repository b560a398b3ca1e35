#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Host : public Component {};

// Counts the frames of a chain that are still alive: one lives in each frame that holds it.
struct FrameProbe {
    explicit FrameProbe(int& alive) : alive(alive) { ++alive; }
    ~FrameProbe() { --alive; }
    int& alive;
};

class RoutineTest : public WorldTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, EachWaitResumesInTheFrameItIsOver) {
    bool ready = false;
    int polls = 0;
    auto routine = [&]() -> Routine {
        log.push_back("start " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next frame " + std::to_string(Time::frameCount()));
        co_await Delay(0.05f);  // 3 frames of game time
        log.push_back("delay " + std::to_string(Time::frameCount()));
        Time::SetTimeScale(0);
        co_await DelayRealtime(0.05f);  // game time stands still, real time goes on
        log.push_back("realtime " + std::to_string(Time::frameCount()));
        co_await WaitUntil([&] { return ++polls, ready; });
        log.push_back("until " + std::to_string(Time::frameCount()));
        co_await WaitUntil([] { return true; });  // already true: goes straight on
        log.push_back("at once " + std::to_string(Time::frameCount()));
    };
    StartCoroutine(host, routine());
    Step(10);
    ready = true;
    Step(3);
    EXPECT_THAT(log, ElementsAre("start 0", "next frame 1", "delay 4", "realtime 7", "until 11",
                                 "at once 11"));
    EXPECT_EQ(polls, 5) << "once when awaited in frame 7, then once in each of frames 8 to 11";
}

TEST_F(RoutineTest, CancelledDelayNeverResumesAndFreesItsFrames) {
    // A shared master source that is cancelled and then replaced, as the game's timed flows use.
    CancellationSource master;
    int alive = 0;
    auto inner = [&](CancellationToken token) -> Task<int> {
        FrameProbe probe(alive);
        co_await Delay(1.0f, token);
        log.push_back("inner resumed");
        co_return 1;
    };
    auto outer = [&](CancellationToken token) -> Task<> {
        FrameProbe probe(alive);
        co_await inner(token);
        log.push_back("outer resumed");
    };
    outer(master.Token()).Forget();
    StartCoroutine(host, outer(master.Token()));
    EXPECT_EQ(alive, 4);

    Step(10);
    master.Cancel();
    master = CancellationSource();
    auto later = [&](CancellationToken token) -> Task<> {
        co_await Delay(0.5f, token);
        log.push_back("later done");
    };
    later(master.Token()).Forget();
    Step(120);

    EXPECT_THAT(log, ElementsAre("later done"));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Scheduler::Current()->runningCount(), 0);
}

TEST_F(RoutineTest, WaitGivenAnAlreadyCancelledTokenNeverResumes) {
    CancellationSource source;
    source.Cancel();
    auto routine = [&]() -> Task<> {
        co_await WaitUntil([] { return true; }, source.Token());
        log.push_back("resumed");
    };
    routine().Forget();
    Step(2);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(Scheduler::Current()->runningCount(), 0);
}

TEST_F(RoutineTest, RoutineStopsWithItsObjectButNotWithItsComponentDisabled) {
    int alive = 0;
    auto ticker = [&](std::string name) -> Routine {
        FrameProbe probe(alive);
        for (;;) {
            co_await NextFrame();
            log.push_back(name);
        }
    };
    Host* deactivated = GameObject::Create("deactivated")->AddComponent<Host>();
    Host* destroyed = GameObject::Create("destroyed")->AddComponent<Host>();
    Host* disabled = GameObject::Create("disabled")->AddComponent<Host>();
    StartCoroutine(deactivated, ticker("deactivated"));
    StartCoroutine(destroyed, ticker("destroyed"));
    StartCoroutine(disabled, ticker("disabled"));
    Step();
    log.clear();

    deactivated->gameObject()->SetActive(false);
    Object::Destroy(destroyed->gameObject());  // only marked until the end of the frame
    disabled->SetEnabled(false);
    Step();
    deactivated->gameObject()->SetActive(true);  // does not bring it back
    Step();

    EXPECT_THAT(log, ElementsAre("disabled", "disabled"));
    EXPECT_EQ(alive, 1);
    StopAllCoroutines(disabled);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutinesEndOnlyTheirRoutines) {
    auto ticker = [&](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            log.push_back(name);
        }
    };
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle a = StartCoroutine(host, ticker("a"));
    StartCoroutine(host, ticker("b"));
    StartCoroutine(other, ticker("other"));
    Step();
    StopCoroutine(a);
    EXPECT_FALSE(Scheduler::Current()->IsRunning(a));
    Step();
    StopAllCoroutines(host);
    Step();
    EXPECT_THAT(log, ElementsAre("a", "b", "other", "b", "other", "other"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsOnToItsNextWait) {
    RoutineHandle self;
    auto routine = [&]() -> Routine {
        co_await NextFrame();
        StopCoroutine(self);
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    };
    self = StartCoroutine(host, routine());
    Step(3);
    EXPECT_THAT(log, ElementsAre("after stop"));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto routine = [&]() -> Routine {
        ran = true;
        co_return;
    };
    EXPECT_FALSE(StartCoroutine(host, routine()));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, NestedTasksPassResultsAndExceptionsUp) {
    LogCapture capture;
    auto twice = [](int value) -> Task<int> {
        co_await NextFrame();
        co_return value * 2;
    };
    auto failing = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("no connection");
    };
    auto caller = [&]() -> Routine {
        log.push_back(std::to_string(co_await twice(co_await twice(3))));
        try {
            co_await failing();
        } catch (const std::exception& error) {
            log.push_back(std::string("caught ") + error.what());
        }
        co_await failing();
        log.push_back("never");
    };
    StartCoroutine(host, caller());
    Step(5);
    EXPECT_THAT(log, ElementsAre("12", "caught no connection"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no connection"));
    EXPECT_EQ(Scheduler::Current()->runningCount(), 0);
}

TEST(RoutineTeardownTest, WorldTeardownFreesWaitingFrames) {
    int alive = 0;
    {
        World world;
        auto waiting = [&]() -> Task<> {
            FrameProbe probe(alive);
            co_await Delay(100);
        };
        waiting().Forget();
        world.Step(kFrame);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Suspended (a full-screen ad covers the game), no routine or delayed call moves on, in game
// time or real time; what other threads hand back is still delivered.
TEST_F(RoutineTest, RoutinesAndDelayedCallsStandStillWhileTheGameIsSuspended) {
    bool covered = false;
    world.AddSuspender([&] { return covered; });
    auto routine = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("next frame");
        co_await DelayRealtime(0.1f);
        log.push_back("realtime");
    };
    Step();
    StartCoroutine(host, routine());
    DelayedCall(0.05f, [&] { log.push_back("delayed call"); });
    covered = true;
    Step(60);
    MainThreadDispatcher::Enqueue([&] { log.push_back("handed back"); });
    Step();
    EXPECT_THAT(log, ElementsAre("handed back"));
    covered = false;
    Step(10);
    EXPECT_THAT(log, ElementsAre("handed back", "next frame", "delayed call", "realtime"));
}

}  // namespace
}  // namespace engine::test
