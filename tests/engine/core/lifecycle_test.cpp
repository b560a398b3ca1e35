/*
 * Pins down the order in which a world calls its components and frees its objects. Recorders write
 * their calls into the fixture's journal; a test changes the scene, steps the world and compares
 * what Take returns. Awake and OnEnable come at once when a component is added to an active
 * object, Start waits for the next frame, and a destroyed object is only marked until the frame
 * ends. Ref handles are used to ask about objects that may already be freed, where a raw pointer
 * would dangle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One fixed step a frame keeps the expected journals short.
constexpr float kFrame = 0.02f;

class LifecycleTest : public ::testing::Test {
protected:
    // On an object active in the hierarchy this already journals Awake and OnEnable, so a test
    // that does not care about them calls Take afterwards.
    Recorder* AddRecorder(GameObject* object, std::string name) {
        return object->AddComponent<Recorder>(journal, std::move(name));
    }
    // The exchange empties the journal in place. The recorders hold a reference to this member,
    // which stays valid because only its contents move out.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
};

TEST_F(LifecycleTest, RunsEveryCallInOrderAndDestroysAtTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    AddRecorder(a, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    // b updates after a; a destroys itself in its Update and b looks at it in the same frame.
    Recorder* b = AddRecorder(GameObject::Create("b"), "b");
    Take();
    // The object is freed within the step below, after which only a handle can still be asked
    // about it.
    Ref<GameObject> refA = a;
    a->GetComponent<Recorder>()->onUpdate = [a] { Object::Destroy(a); };
    bool seenMarked = false;
    // The handle of a marked object still converts to true, so IsDestroyed is what tells a dying
    // object from a living one.
    b->onUpdate = [&] { seenMarked = refA && refA->IsDestroyed(); };
    world.Step(kFrame);
    EXPECT_TRUE(seenMarked) << "a destroyed object still answers until the end of the frame";
    // Once marked, a is left out of LateUpdate, and its OnDisable and OnDestroy wait until that
    // pass is over. b.Start comes ahead of the frame's first FixedUpdate.
    EXPECT_THAT(Take(), ElementsAre("b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                    "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(refA);
    EXPECT_EQ(refA.Get(), nullptr);

    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("b.FixedUpdate", "b.Update", "b.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeAndUpdates) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active itself but takes on its parent's inactivity, so adding a recorder to it
    // calls nothing, not even Awake.
    GameObject* child = GameObject::Create("child", parent->transform());
    AddRecorder(child, "child");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Step(kFrame);
    EXPECT_THAT(Take(), IsEmpty());

    // SetActive makes these calls itself; no step is needed.
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("child.Start", "child.FixedUpdate", "child.Update",
                                    "child.LateUpdate"));

    parent->SetActive(false);
    // Stepping while inactive must add nothing, so the journal holds only the OnDisable from the
    // line above.
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));

    // Awake and Start happen once in a component's life.
    parent->SetActive(true);
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("child.OnEnable", "child.FixedUpdate", "child.Update",
                                    "child.LateUpdate"));

    // Moving the active child under an inactive object deactivates it too.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // SetParent works out the activity again and calls OnDisable before it returns.
    child->transform()->SetParent(hidden->transform());
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentWaitsForStartUntilEnabled) {
    Recorder* recorder = AddRecorder(GameObject::Create("a"), "a");
    // Awake and OnEnable have already run but Start has not. It stays pending while the component
    // is disabled and is not lost.
    recorder->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(recorder->isActiveAndEnabled());

    recorder->SetEnabled(true);
    world.Step(kFrame);
    // The held-back Start follows the second OnEnable, ahead of the first updates.
    EXPECT_THAT(Take(),
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Recorder* spawner = AddRecorder(GameObject::Create("spawner"), "spawner");
    world.Step(kFrame);
    Take();
    spawner->onUpdate = [&] {
        // This runs in the middle of the Update pass. Awake and OnEnable come at once, but the new
        // component is left out of the rest of this frame, LateUpdate included.
        AddRecorder(GameObject::Create("new"), "new");
        spawner->onUpdate = nullptr;
    };
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("spawner.FixedUpdate", "spawner.Update", "new.Awake",
                                    "new.OnEnable", "spawner.LateUpdate"));
    world.Step(kFrame);
    // The new Start comes before any FixedUpdate of the frame, and in each pass the older spawner
    // goes first.
    EXPECT_THAT(Take(),
                ElementsAre("new.Start", "spawner.FixedUpdate", "new.FixedUpdate", "spawner.Update",
                            "new.Update", "spawner.LateUpdate", "new.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsSubtreeChildrenFirst) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    AddRecorder(parent, "parent");
    AddRecorder(grandchild, "grandchild");
    Ref<GameObject> refGrandchild = grandchild;
    // The middle object has no recorder, so a handle to its transform shows that it was freed too.
    Ref<Transform> refChildTransform = child->transform();
    Ref<Recorder> refRecorder = grandchild->GetComponent<Recorder>();
    world.Step(kFrame);
    Take();

    // Marks the whole subtree at once, objects and components alike; the callbacks and the freeing
    // wait for the step.
    Object::Destroy(parent);
    EXPECT_TRUE(grandchild->IsDestroyed());
    EXPECT_TRUE(refRecorder->IsDestroyed());
    world.Step(kFrame);
    // Teardown makes two passes, OnDisable for the whole subtree and then OnDestroy, each with
    // children before parents. There are no updates because the tree was marked before the frame
    // began.
    EXPECT_THAT(Take(), ElementsAre("grandchild.OnDisable", "parent.OnDisable",
                                    "grandchild.OnDestroy", "parent.OnDestroy"));
    EXPECT_FALSE(refGrandchild);
    EXPECT_FALSE(refChildTransform);
    EXPECT_FALSE(refRecorder);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

// The callbacks rearrange the tree while it is being torn down. What is freed depends on which
// objects had their callbacks, not on where they hang afterwards.
TEST_F(LifecycleTest, TeardownFreesWhatItCalledBackEvenWhenCallbacksMoveObjects) {
    LogCapture log;
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Recorder* parentRecorder = AddRecorder(parent, "parent");
    AddRecorder(child, "child");
    Ref<GameObject> refChild = child;
    Ref<GameObject> late;
    // By now child has had its own OnDestroy, so moving it under keeper comes too late to save it.
    parentRecorder->onDestroy = [&] { child->transform()->SetParent(keeper->transform()); };
    parentRecorder->onDisable = [&] {
        // The parent is already dying, so late is not attached to it. It lands at the scene root
        // with a warning and is otherwise a normal object.
        late = GameObject::Create("late", parent->transform());
        AddRecorder(late.Get(), "late");
        keeper->transform()->SetParent(parent->transform());  // refused: keeper is not going
    };
    world.Step(kFrame);
    Take();

    Object::Destroy(parent);
    world.Step(kFrame);
    // The calls to late fall between the two teardown passes. It gets no OnDisable or OnDestroy
    // here because it is not part of the dying tree.
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "parent.OnDisable", "late.Awake",
                                    "late.OnEnable", "child.OnDestroy", "parent.OnDestroy"));
    EXPECT_FALSE(refChild) << "moved out by OnDestroy, it still goes: its callbacks ran";
    // Although child was moved under keeper, freeing it has to take it off keeper's list, or
    // keeper would be left with a dangling child.
    EXPECT_EQ(keeper->transform()->childCount(), 0);
    EXPECT_EQ(keeper->transform()->parent(), nullptr);
    // Fatal on failure, since the lines below dereference the handle.
    ASSERT_TRUE(late) << "made under a dying parent, it lives at the scene root";
    EXPECT_EQ(late->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "late: its parent parent is being destroyed"));

    Object::Destroy(late.Get());
    world.Step(kFrame);
    // Destroyed before its first frame, late never gets Start, yet the calls that pair with its
    // Awake and OnEnable are still made.
    EXPECT_THAT(Take(), ElementsAre("late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1) << "only keeper is left";
}

TEST_F(LifecycleTest, ComponentAddedDuringTeardownGoesWithoutCallbacks) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    AddRecorder(child, "child");
    // The child's callbacks are over when the parent's OnDestroy runs.
    AddRecorder(parent, "parent")->onDestroy = [&] { AddRecorder(child, "late"); };
    Take();
    // While parent's OnDestroy runs, child still exists and can be given a component, but that
    // component is freed with it and hears nothing: no Awake on arrival and no OnDestroy on
    // leaving.
    Object::Destroy(parent);
    world.Step(kFrame);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "parent.OnDisable", "child.OnDestroy",
                                    "parent.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("a");
    Recorder* first = AddRecorder(object, "first");
    Recorder* second = AddRecorder(object, "second");
    Object::Destroy(first);
    EXPECT_EQ(object->GetComponent<Recorder>(), first) << "still there until the end of the frame";
    world.Step(kFrame);
    // With the first recorder freed, the lookup reaches the next one in the order they were added.
    EXPECT_EQ(object->GetComponent<Recorder>(), second);
    // Only the second recorder is counted, so the transform is not part of components().
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(LifecycleTest, HandleOfAFreedObjectStaysNullWhenItsSlotIsReused) {
    GameObject* old = GameObject::Create("old");
    const Ref<GameObject> refOld = old;
    // Frees the object without a step, so its slot is open to the next one created.
    Object::DestroyImmediate(old);
    EXPECT_FALSE(refOld);

    GameObject* fresh = GameObject::Create("fresh");
    const Ref<GameObject> refFresh = fresh;
    EXPECT_FALSE(refOld);
    EXPECT_EQ(refFresh.Get(), fresh);
    // Equality looks at more than the slot, so the two handles differ even if fresh has taken the
    // place of old.
    EXPECT_NE(refOld, refFresh);
    EXPECT_FALSE(Ref<GameObject>());
    // A handle made from a null pointer is null like a default one, and its id tests false too.
    EXPECT_FALSE(Ref<GameObject>(nullptr).Id());
}

TEST_F(LifecycleTest, DestroyImmediateRunsTheTeardownAtOnce) {
    GameObject* object = GameObject::Create("a");
    AddRecorder(object, "a");
    Take();
    // No step follows; both callbacks have run by the time the call returns.
    Object::DestroyImmediate(object);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    const Ref<GameObject> object = GameObject::Create("a");
    Object::Destroy(object.Get(), 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay. The fifth reaches 0.1 s and the object is
    // freed at the end of that same frame.
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(kFrame);
    }
    EXPECT_TRUE(object);
    world.Step(kFrame);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, TransformGoesOnlyWithItsObject) {
    LogCapture log;
    GameObject* object = GameObject::Create("a");
    // An object cannot be left without its transform, so the request is refused with an error that
    // names the object.
    Object::Destroy(object->transform());
    world.Step(kFrame);
    EXPECT_FALSE(object->IsDestroyed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "transform of a"));
}

}  // namespace
}  // namespace engine::test
