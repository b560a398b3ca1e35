#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

TEST(WorldTest, FrameRunsPhasesAndHooksInOrder) {
    Journal journal;
    World world;
    const auto note = [&](const char* what) {
        return [&journal, what] { journal.push_back(what); };
    };
    // Added out of order on purpose.
    world.AddHook(FramePhase::EndOfFrame, 0, note("EndOfFrame"));
    world.AddHook(FramePhase::Update, 5, note("Update hook 5"));
    world.AddHook(FramePhase::Update, -1, note("Update hook -1"));
    world.AddHook(FramePhase::Render, 0, note("Render"));
    world.AddHook(FramePhase::PreRender, 0, note("PreRender"));
    world.AddHook(FramePhase::FixedStep, 0, note("FixedStep"));
    world.AddHook(FramePhase::EarlyUpdate, 0, note("EarlyUpdate"));
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
    journal.clear();

    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("EarlyUpdate", "a.Start", "a.FixedUpdate", "FixedStep",
                                     "a.Update", "Update hook -1", "Update hook 5", "a.LateUpdate",
                                     "PreRender", "Render", "EndOfFrame"));
}

TEST(WorldTest, HooksMayAddAndRemoveHooksWhileRunning) {
    World world;
    std::vector<int> calls;
    HookId second = 0;
    HookId first = world.AddHook(FramePhase::Update, 0, [&] {
        calls.push_back(1);
        world.RemoveHook(first);
        world.RemoveHook(second);
        world.AddHook(FramePhase::Update, 0, [&] { calls.push_back(3); });
    });
    second = world.AddHook(FramePhase::Update, 1, [&] { calls.push_back(2); });

    world.Step(0.01f);
    EXPECT_THAT(calls, ElementsAre(1));
    world.Step(0.01f);
    EXPECT_THAT(calls, ElementsAre(1, 3));
}

// Tells when it goes; two kinds make two services.
template <int Kind>
struct Witness {
    Witness(Journal& journal, const char* name) : journal(journal), name(name) {}
    Journal& journal;
    const char* name;
    ~Witness() { journal.push_back(std::string(name) + " gone"); }
};

class UsesService : public Component {
public:
    explicit UsesService(Journal& journal) : journal_(journal) {}

protected:
    void OnDestroy() override {
        const bool present = World::Current()->GetService<Witness<1>>() != nullptr;
        journal_.push_back(present ? "component saw the service" : "no service");
    }

private:
    Journal& journal_;
};

TEST(WorldTest, ServicesOutliveObjectsAndGoLastRegisteredFirst) {
    Journal journal;
    {
        World world;
        EXPECT_EQ(world.GetService<Witness<1>>(), nullptr);
        world.EmplaceService<Witness<1>>(journal, "replaced");
        Witness<1>* first = world.EmplaceService<Witness<1>>(journal, "first");
        EXPECT_THAT(journal, ElementsAre("replaced gone"));
        EXPECT_EQ(world.GetService<Witness<1>>(), first);
        world.EmplaceService<Witness<2>>(journal, "second");
        world.SetService(std::make_unique<int>(7));
        world.RemoveService<int>();
        EXPECT_EQ(world.GetService<int>(), nullptr);
        GameObject::Create("user")->AddComponent<UsesService>(journal);
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("component saw the service", "second gone", "first gone"));
    EXPECT_EQ(World::Current(), nullptr);
}

// Statics of the game (the ad managers) keep handles past the World of one test into the next,
// where the same slots are filled again, by objects of other types.
TEST(WorldTest, HandlesKeptFromAnEndedWorldNameNothingInTheNext) {
    Journal journal;
    Ref<GameObject> oldObject;
    Ref<Recorder> oldRecorder;
    {
        World first;
        oldObject = GameObject::Create("old");
        oldRecorder = oldObject->AddComponent<Recorder>(journal, "old");
        ASSERT_TRUE(oldRecorder);
    }
    World second;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldRecorder) << "its slot now holds " << child->GetName() << ", no Recorder";
    EXPECT_EQ(oldRecorder.Get(), nullptr);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// A full-screen ad or a minimised window: the game's frame stands still, the platform's part
// runs on, and the first frame back carries no more than the capped delta.
TEST(WorldTest, ASuspendedFrameRunsOnlyThePlatformsPart) {
    Journal journal;
    World world;
    const auto note = [&](const char* what) {
        return [&journal, what] { journal.push_back(what); };
    };
    world.AddHook(FramePhase::EarlyUpdate, 0, note("EarlyUpdate"));
    world.AddHook(FramePhase::FixedStep, 0, note("FixedStep"));
    world.AddHook(FramePhase::Update, 0, note("Update hook"));
    world.AddHook(FramePhase::Update, 1, note("countdown"), WhileSuspended::Run);
    world.AddHook(FramePhase::PreRender, 0, note("PreRender"));
    world.AddHook(FramePhase::Render, 0, note("Render"), WhileSuspended::Stop);
    world.AddHook(FramePhase::EndOfFrame, 0, note("EndOfFrame"));
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
    bool covered = false;
    const HookId suspender = world.AddSuspender([&] { return covered; });
    world.Step(0.02f);
    const float time = Time::time(), unscaled = Time::unscaledTime(), fixed = Time::fixedTime();
    const float real = Time::realtimeSinceStartup();

    covered = true;
    journal.clear();
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
    }
    EXPECT_TRUE(world.suspended());
    EXPECT_EQ(journal.size(), 50u * 4);
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 4),
                ElementsAre("EarlyUpdate", "countdown", "PreRender", "EndOfFrame"));
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::unscaledTime(), unscaled);
    EXPECT_EQ(Time::fixedTime(), fixed);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::realDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 1.0f, 1e-4);

    // Back after a long absence (a window minimised for ten seconds).
    covered = false;
    journal.clear();
    world.Step(10);
    EXPECT_FALSE(world.suspended());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::time(), time + Time::maximumDeltaTime(), 1e-4);
    EXPECT_THAT(journal, Contains("a.Update"));
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f) << "only the first frame back is capped";

    world.RemoveSuspender(suspender);
    covered = true;
    world.Step(0.02f);
    EXPECT_FALSE(world.suspended());
}

}  // namespace
}  // namespace engine::test
