#include "engine/app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/support/FaultyFileSystem.h"

namespace engine {
namespace {

// A screen with a panel holding a button (with a label) and, over the button's right half, a
// cover image; and a hidden view.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() : host({.headless = true}) {
        SceneManager::Register("Screen", [this] { Build(); });
        SceneManager::LoadScene("Screen");
        host.RunFrame();
    }

    static GameObject* Element(const char* name, Transform* parent, Rect rect) {
        GameObject* object = GameObject::CreateUI(name, parent);
        RectTransform* t = object->rectTransform();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetAnchoredPosition(rect.min());
        t->SetSizeDelta(rect.size());
        return object;
    }

    void Build() {
        GameObject* root = GameObject::CreateUI("HomeView");
        root->AddComponent<ui::Canvas>();
        GameObject* panel = Element("Panel", root->transform(), {0, 0, 540, 960});
        GameObject* button = Element("PlayButton", panel->transform(), {100, 100, 200, 100});
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>()->onClick.AddListener([this] { ++clicks; });
        Element("Label", button->transform(), {0, 0, 200, 100})
            ->AddComponent<ui::Text>()
            ->SetText("Play");
        Element("Cover", panel->transform(), {400, 400, 100, 100})->AddComponent<ui::Image>();
        Element("Covered", panel->transform(), {410, 410, 80, 80});

        GameObject* hidden = GameObject::CreateUI("SettingsView");
        hidden->AddComponent<ui::Canvas>()->SetEnabled(false);
    }

    int Run(const char* text) {
        const ScenarioParseResult parsed = ParseScenario(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return runner.Run(parsed.commands);
    }

    GameHost host;
    ScenarioRunner runner{host, "."};
    int clicks = 0;
};

TEST_F(ScenarioRunnerTest, TapsWhatIsDrawnAndReadsTheScreen) {
    EXPECT_EQ(Run("tap HomeView/PlayButton\n"
                  "tap PlayButton\n"
                  "expect HomeView shown\n"
                  "expect SettingsView hidden\n"
                  "expect-text HomeView/Label Play\n"),
              0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScenarioRunnerTest, FailsWhereAPlayerWouldNotSeeWhatTheScriptExpects) {
    const char* failing[] = {
        "tap Covered\n",  // another element lies over it
        "tap Nowhere\n",  // no such element
        "expect SettingsView shown\n",
        "expect-text Label Stop\n",
        "expect-store Hints 3\n",  // nothing stored yet
        "ad-close\n",              // nobody registered the simulated ads
    };
    for (const char* text : failing) EXPECT_EQ(Run(text), 1) << text;
}

// wait-for runs frames until the element is as asked, and fails once MAX seconds have passed.
TEST_F(ScenarioRunnerTest, WaitForRunsUntilTheElementIsAsAskedOrFails) {
    GameObject* settings = GameObject::Find("SettingsView");
    tween::DelayedCall(2, [settings] { settings->GetComponent<ui::Canvas>()->SetEnabled(true); });
    const int before = Time::frameCount();
    EXPECT_EQ(Run("wait-for HomeView shown\n"), 0);
    EXPECT_EQ(Time::frameCount(), before) << "what already holds takes no frame";
    EXPECT_EQ(Run("wait-for SettingsView shown 1\n"), 1);
    EXPECT_EQ(Run("wait-for SettingsView shown 5\nexpect SettingsView shown\n"), 0);
    EXPECT_LT(Time::frameCount() - before, 3 * 60) << "it went on once the view showed";
    EXPECT_EQ(Run("wait-for Nowhere hidden 0.5\n"), 1);
}

TEST_F(ScenarioRunnerTest, TapsAtAnOffsetReadNumbersAndLookForWhatMustNotBe) {
    GameObject::Find("PlayButton")->GetComponent<ui::Image>()->SetFillAmount(0.25f);
    // The cover lies over the right part of the panel from x 400; the button ends at x 300.
    EXPECT_EQ(Run("tap PlayButton 90 0\n"
                  "expect-value PlayButton fill 0.25\n"
                  "expect-value PlayButton fill 0.3 0.1\n"
                  "expect-value PlayButton scale 1\n"
                  "expect-value PlayButton interactable 1\n"
                  "expect-value Panel anchored-x 0\n"
                  "expect-store-absent Hints\n"
                  "log \"a line\"\n"
                  "expect-no-log \"another line\"\n"),
              0);
    EXPECT_EQ(clicks, 1);
    const char* failing[] = {
        "tap PlayButton 120 0\n",  // past its right edge
        "expect-value PlayButton fill 0.5\n",
        "expect-value PlayButton colour 1\n",
        "expect-value Label camera-size 5\n",
        "log \"a line\"\nexpect-no-log \"a line\"\n",
        "set-store Hints 1\nexpect-store-absent Hints\n",
    };
    for (const char* text : failing) EXPECT_EQ(Run(text), 1) << text;
}

TEST_F(ScenarioRunnerTest, StoresValuesByTheirKindAndReadsJsonByPointer) {
    EXPECT_EQ(Run("set-store Hints 3\n"
                  "set-store Volume 0.5\n"
                  "set-store GAME_DATA \"{\\\"Levels\\\":[4,7],\\\"IsSoundOn\\\":false}\"\n"
                  "expect-store Hints 3\n"
                  "expect-store Volume 0.5\n"
                  "expect-json GAME_DATA /Levels/1 7\n"
                  "expect-json GAME_DATA /IsSoundOn false\n"),
              0);
    EXPECT_EQ(Prefs::GetInt("Hints"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Run("expect-json GAME_DATA /Levels/0 7\n"), 1);
}

TEST_F(ScenarioRunnerTest, AJsonPointerThatCannotPointFailsTheStepInsteadOfTheRun) {
    Prefs::SetString("GAME_DATA", R"({"Levels":[4,7]})");
    for (const char* text :
         {"expect-json GAME_DATA /Levels/99999999999999999999999 1\n",
          "expect-json GAME_DATA /Levels/-1 1\n", "expect-json GAME_DATA Levels 1\n"}) {
        EXPECT_EQ(Run(text), 1) << text;
    }
}

// Expectations about the saved state read the data folder: a save that never reached the disk
// fails them, however right the memory is.
TEST_F(ScenarioRunnerTest, ExpectationsAboutTheStoreReadWhatIsOnDisk) {
    test::TempFolder folder;
    auto files = std::make_shared<test::FaultyFileSystem>();
    Prefs::Open(folder / "prefs.json", files);
    EXPECT_EQ(Run("set-store Hints 3\n"
                  "set-store GAME_DATA \"{\\\"Levels\\\":[4]}\"\n"
                  "wait 0.1\n"
                  "expect-store Hints 3\n"
                  "expect-json GAME_DATA /Levels/0 4\n"),
              0);
    LogCapture quiet;
    files->failing = test::FaultyFileSystem::Step::Rename;  // as a folder that cannot be written
    EXPECT_EQ(Run("set-store Hints 4\nwait 0.1\nexpect-store Hints 4\n"), 1);
    EXPECT_EQ(Run("set-store GAME_DATA \"{\\\"Levels\\\":[5]}\"\nwait 0.1\nexpect-json GAME_DATA "
                  "/Levels/0 5\n"),
              1);
    files->failing = test::FaultyFileSystem::Step::None;
    EXPECT_EQ(Run("wait 0.1\nexpect-store Hints 4\n"), 0);
}

// A headless run told to stop stops: the scenario ends at the next frame with the signal's
// exit status, rather than running on.
TEST_F(ScenarioRunnerTest, AStopSignalEndsTheRun) {
    runner.SetHandler("clock", [](const ScenarioCommand&, ScenarioRunner&) {
        std::raise(SIGTERM);  // as `kill` from outside would, between two frames
        return StepOutcome::Pass();
    });
    const int frames = Time::frameCount();
    EXPECT_EQ(Run("clock \"2026-05-01 10:00\"\nwait 3600\nwait 3600\n"), 128 + SIGTERM);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_TRUE(host.QuitRequested());
}

TEST(ScenarioPaths, MatchEachNameAtAnyDepthBelowThePreviousOne) {
    GameHost host({.headless = true});
    GameObject* a = GameObject::Create("A");
    GameObject* b =
        GameObject::Create("B", GameObject::Create("Middle", a->transform())->transform());
    GameObject* target = GameObject::Create("C", b->transform());
    GameObject::Create("C");  // a root of the same name, not below A
    EXPECT_EQ(ScenarioRunner::FindPath("A/C"), target);
    EXPECT_EQ(ScenarioRunner::FindPath("A/B/C"), target);
    EXPECT_EQ(ScenarioRunner::FindPath("B/A"), nullptr);
}

}  // namespace
}  // namespace engine
