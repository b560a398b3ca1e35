/*
 * Covers scene loads, the objects that outlive them, templates and component lookups. A scene is
 * registered as a name and a function that builds its objects; a load request takes effect only at
 * the end of a frame, so the tests step the world before looking at the result. Background loads
 * go through the same steps, but report progress and can be held back before the scene is built.
 * Ref handles watch the objects that a load may free.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

constexpr float kFrame = 1 / 60.0f;

// Does nothing; it gives the lookups a component type to search for.
class Marker : public Component {};

class SceneTest : public ::testing::Test {
protected:
    // The constructor body runs after the members are made, so the world is already there. The
    // builders run only when their scene is loaded, and the first one reaches the journal through
    // this.
    SceneTest() {
        SceneManager::Register("Menu", [this] {
            GameObject::Create("MenuRoot")->AddComponent<Recorder>(journal, "menu");
        });
        SceneManager::Register("Game", [] {
            GameObject::Create("GameRoot");
            GameObject::Create("Manager")->AddComponent<Marker>();
        });
    }

    // Declared before world and so destroyed after it, because recorders still write here while
    // the world is torn down.
    Journal journal;
    World world;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Default") << "not before the frame ends";
    world.Step(kFrame);
    // Kept to ask the scene itself, after another has replaced it, whether it is still loaded.
    Scene* menu = SceneManager::GetActiveScene();
    EXPECT_EQ(menu->name(), "Menu");
    // The objects are built at the end of the frame and get Awake and OnEnable there. Start
    // follows in the next step, as the third entry, index 2.
    EXPECT_THAT(journal, ElementsAre("menu.Awake", "menu.OnEnable"));
    world.Step(kFrame);
    EXPECT_EQ(journal.at(2), "menu.Start");

    journal.clear();
    SceneManager::LoadScene("Game");
    world.Step(kFrame);
    // The old scene still gets the whole frame in which the load was asked for and is torn down
    // after its LateUpdate.
    EXPECT_THAT(journal, ElementsAre("menu.FixedUpdate", "menu.Update", "menu.LateUpdate",
                                     "menu.OnDisable", "menu.OnDestroy"));
    EXPECT_FALSE(menu->isLoaded());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    ASSERT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("GameRoot")->scene(), SceneManager::GetSceneByName("Game"));
}

TEST_F(SceneTest, KeptAliveObjectsSurviveLoadsAndAreFoundFromAnyScene) {
    GameObject* manager = GameObject::Create("GameManager");
    GameObject* child = GameObject::Create("child", manager->transform());
    Marker* marker = child->AddComponent<Marker>();
    Object::DontDestroyOnLoad(marker);  // a component keeps its whole hierarchy
    // The move to the keep-alive scene happens at once, without waiting for a load.
    EXPECT_EQ(child->scene(), SceneManager::keepAliveScene());
    GameObject* doomed = GameObject::Create("doomed");

    const Ref<GameObject> refManager = manager, refDoomed = doomed;
    SceneManager::LoadScene("Game");
    world.Step(kFrame);
    EXPECT_TRUE(refManager);
    EXPECT_FALSE(refDoomed);

    EXPECT_EQ(FindObjectOfType<Marker>(), marker) << "the oldest comes first";
    // One is the kept marker, the other the one the Game scene has just built on Manager.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    marker->SetEnabled(false);
    // Disabled components are passed over by default, so the search falls to the new scene's
    // marker; passing true brings the older one back in.
    EXPECT_NE(FindObjectOfType<Marker>(), marker);
    EXPECT_EQ(FindObjectOfType<Marker>(true), marker);
    // Lookup by name goes by the object's activity, so the disabled component on child does not
    // hide it.
    EXPECT_EQ(GameObject::Find("child"), child);
    // Switching off the parent is enough: child is still active itself, but not in the hierarchy.
    manager->SetActive(false);
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "only active objects are found by name";
}

TEST_F(SceneTest, HeldBackgroundLoadStopsAtNinetyPercentUntilAllowed) {
    AsyncOperation* load = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    // Set before the first step, so the load cannot go through to building the scene.
    load->allowSceneActivation = false;
    int completions = 0;
    load->completed = [&] { ++completions; };

    std::vector<float> progress;
    // Progress grows by 0.3 a frame and reaches 0.9 in the third; the other three frames show that
    // it holds there.
    for (int frame = 0; frame < 6; ++frame) {
        world.Step(kFrame);
        progress.push_back(load->progress());
    }
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.9f), FloatEq(0.9f),
                                      FloatEq(0.9f), FloatEq(0.9f)));
    // FloatEq above would accept a value a rounding error below 0.9, on which such a caller would
    // wait forever.
    EXPECT_EQ(load->progress(), 0.9f) << "exactly, as callers wait for progress >= 0.9";
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr) << "nothing of the scene exists yet";

    load->allowSceneActivation = true;
    // Once allowed, a single step builds the scene, calls completed and takes progress to 1.
    world.Step(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, ReplacedBackgroundLoadCompletesWithTheLoadThatReplacedIt) {
    std::vector<std::string> completions;
    AsyncOperation* first = SceneManager::LoadSceneAsync("Game");
    first->completed = [&] { completions.push_back("first"); };
    world.Step(kFrame);
    AsyncOperation* second = SceneManager::LoadSceneAsync("Menu");
    second->completed = [&] { completions.push_back("second"); };
    world.Step(kFrame);
    // Being replaced does not finish a load; it stays pending until a later load goes through.
    EXPECT_FALSE(first->isDone());
    SceneManager::LoadScene("Game");  // an immediate load replaces both
    world.Step(kFrame);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(first->progress(), 1.0f);
    // The step that loads Game completes both, in the order they were begun, even though second
    // had asked for Menu. Both operations can still be read after they are done.
    EXPECT_THAT(completions, ElementsAre("first", "second"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // There is no operation to hand back for an unknown name, so callers have to check for null
    // before they set its fields.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Default");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named \"Nowhere\""));
}

TEST_F(SceneTest, TemplateBuildsAFreshTreeEachTime) {
    // A template is a function that builds a tree under the given parent and returns its root.
    // Nothing is copied: each call makes new objects.
    const Template flag = [](Transform* parent) {
        GameObject* root = GameObject::CreateUI("Flag", parent);
        GameObject::CreateUI("Layer", root->transform())->AddComponent<Marker>();
        return root;
    };
    Transform* panel = GameObject::CreateUI("Panel")->transform();
    GameObject* first = Instantiate(flag, panel);
    GameObject* second = Instantiate(flag, panel);
    EXPECT_NE(first, second);
    EXPECT_EQ(panel->childCount(), 2);
    EXPECT_NE(first->GetComponentInChildren<Marker>(), second->GetComponentInChildren<Marker>());

    LogCapture log;
    // With no function to run there is nothing to build, so the result is null and an error is
    // logged.
    EXPECT_EQ(Instantiate(Template{}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "template is empty"));
}

TEST_F(SceneTest, ComponentQueriesWalkTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    GameObject* shown = GameObject::Create("shown", root->transform());
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    Marker* shownMarker = shown->AddComponent<Marker>();
    hidden->SetActive(false);

    // The inactive object comes first in the hierarchy, so the search skips it by default and
    // finds it first when inactive objects are included.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_THAT(root->GetComponentsInChildren<Marker>(true),
                ElementsAre(hiddenMarker, shownMarker));
    // The upward search begins at the component's own object.
    EXPECT_EQ(shownMarker->GetComponentInParent<Marker>(), shownMarker);
    EXPECT_EQ(shown->GetComponent<Transform>(), shown->transform());
    // Create gives a plain Transform, unlike CreateUI, so asking for the derived type finds
    // nothing.
    EXPECT_EQ(shown->GetComponent<RectTransform>(), nullptr);
    // GetComponents looks at root alone, not at its children.
    EXPECT_THAT(root->GetComponents<Marker>(), IsEmpty());
}

}  // namespace
}  // namespace engine::test
