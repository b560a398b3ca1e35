#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WorldTest.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

class Loader : public Component {
public:
    explicit Loader(Journal& journal) : journal_(journal) {}

    void LoadInterstitial() { Note("interstitial"); }
    void LoadRewarded() { Note("rewarded"); }

private:
    void Note(const std::string& what) {
        journal_.push_back(what + " " + std::to_string(Time::frameCount()));
    }

    Journal& journal_;
};

class DelayedCallTest : public WorldTest {
protected:
    Journal journal;
    Loader* loader = GameObject::Create("ads")->AddComponent<Loader>(journal);
};

TEST_F(DelayedCallTest, SecondInvokeOfAMethodDoesNotCancelTheFirst) {
    Invoke(loader, &Loader::LoadInterstitial, 0.05f);  // 3 frames
    Step();
    Invoke(loader, &Loader::LoadInterstitial, 0.05f);
    Invoke(loader, &Loader::LoadRewarded, 0.1f);
    EXPECT_TRUE(IsInvoking(loader, &Loader::LoadInterstitial));
    Step(10);
    EXPECT_THAT(journal, ElementsAre("interstitial 3", "interstitial 4", "rewarded 7"));
    EXPECT_FALSE(IsInvoking(loader));
}

TEST_F(DelayedCallTest, CancelInvokeDropsOnlyWhatItNames) {
    Invoke(loader, &Loader::LoadInterstitial, 0.05f);
    Invoke(loader, &Loader::LoadInterstitial, 0.1f);
    Invoke(loader, &Loader::LoadRewarded, 0.05f);
    CancelInvoke(loader, &Loader::LoadInterstitial);
    EXPECT_FALSE(IsInvoking(loader, &Loader::LoadInterstitial));
    EXPECT_TRUE(IsInvoking(loader, &Loader::LoadRewarded));
    StopAllCoroutines(loader);  // delayed calls are not routines
    Step(10);
    EXPECT_THAT(journal, ElementsAre("rewarded 3"));

    Invoke(loader, &Loader::LoadRewarded, 0.05f);
    CancelInvoke(loader);
    Step(10);
    EXPECT_THAT(journal, ElementsAre("rewarded 3"));
}

TEST_F(DelayedCallTest, InvokeRunsWhileInactiveAndIsDroppedWithItsComponent) {
    auto* destroyed = GameObject::Create("destroyed")->AddComponent<Loader>(journal);
    Invoke(loader, &Loader::LoadInterstitial, 0.05f);
    Invoke(destroyed, &Loader::LoadRewarded, 0);  // due in this frame, in which it is only marked
    loader->gameObject()->SetActive(false);
    Object::Destroy(destroyed);
    Step(5);
    EXPECT_THAT(journal, ElementsAre("interstitial 3"));
}

TEST_F(DelayedCallTest, DelayedCallsCountGameOrRealTime) {
    Journal log;
    auto note = [&log](std::string what) {
        return [&log, what] { log.push_back(what + " " + std::to_string(Time::frameCount())); };
    };
    DelayedCall(0.05f, note("scaled"));
    DelayedCall(0.05f, note("realtime"), TimeMode::Realtime);
    DelayedCall(0.05f, note("bound to a destroyed object"), TimeMode::Realtime, loader);
    CancelDelayedCall(DelayedCall(0.05f, note("cancelled"), TimeMode::Realtime));
    Object::Destroy(loader->gameObject());
    Time::SetTimeScale(0.5f);
    Step(10);
    EXPECT_THAT(log, ElementsAre("realtime 3", "scaled 6"));
}

TEST_F(DelayedCallTest, DispatcherRunsQueuedActionsFirstInTheNextFrame) {
    Journal log;
    Scheduler::Install(world);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&log] {
            for (int j = 0; j < 25; ++j) {
                MainThreadDispatcher::Enqueue([&log] { log.push_back("worker"); });
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_TRUE(log.empty()) << "nothing runs before the frame";

    DelayedCall(0, [&log] { log.push_back("delayed call"); });
    auto routine = [&]() -> Task<> {
        co_await NextFrame();
        log.push_back("routine");
    };
    routine().Forget();
    MainThreadDispatcher::Enqueue([&log] {
        log.push_back("last queued");
        MainThreadDispatcher::Enqueue([&log] { log.push_back("queued by an action"); });
    });
    Step();
    ASSERT_EQ(log.size(), 103u);
    EXPECT_THAT(std::vector(log.end() - 3, log.end()),
                ElementsAre("last queued", "routine", "delayed call"));
    Step();
    EXPECT_EQ(log.back(), "queued by an action");
}

}  // namespace
}  // namespace engine::test
