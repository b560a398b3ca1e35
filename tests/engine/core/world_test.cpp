#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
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
