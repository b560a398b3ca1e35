// The bottom navigation's rules: which tab the scene starts on (the default one, or the merge
// tab on a return from the merge game, whichever tab starts first), selecting the selected tab,
// a tab with no screen, and the bar following the screen of the selected tab.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Session.h"
#include "game/merge/MergePause.h"
#include "game/ui/NavigationBar.h"
#include "game/ui/NavigationBarController.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

// A screen that counts the Show and Hide calls it gets; one that opens another screen instead
// of itself (the home screen of a first run goes straight into painting) stays hidden.
class CountingView : public UIView {
public:
    void Show() override {
        ++shows;
        if (!opensAnotherScreen) {
            UIView::Show();
        }
    }
    void Hide() override {
        ++hides;
        UIView::Hide();
    }
    int shows = 0;
    int hides = 0;
    static inline bool opensAnotherScreen = false;
};

// Two screens and a bar of three tabs (home, an empty collection tab, mini-games), wired as the
// scene's layout does and started together.
class Navigation : public GameWorld {
protected:
    void Build(bool defaultTabFirst = true) {
        engine::GameObject* screens = engine::GameObject::CreateUI("Screens");
        screens->SetActive(false);
        screens->AddComponent<engine::ui::Canvas>();
        home = AddView(screens, "Home");
        minigame = AddView(screens, "Minigame");

        engine::GameObject* root = engine::GameObject::CreateUI("NavigationBarController");
        root->SetActive(false);
        root->AddComponent<engine::ui::Canvas>();
        controller = root->AddComponent<NavigationBarController>();
        engine::GameObject* bar = engine::GameObject::CreateUI("Bar", root->transform());
        if (defaultTabFirst) {
            homeTab = AddTab(bar, "TabHome", home);
            collectionTab = AddTab(bar, "TabCollection", nullptr);
            minigameTab = AddTab(bar, "TabMinigame", minigame);
        } else {
            minigameTab = AddTab(bar, "TabMinigame", minigame);
            collectionTab = AddTab(bar, "TabCollection", nullptr);
            homeTab = AddTab(bar, "TabHome", home);
        }
        homeTab->StartCheck = true;
        minigameTab->mergeCheck = true;
        minigameTab->refreshHomeHint = [this] { ++hintRefreshes; };
        screens->SetActive(true);
        root->SetActive(true);
        Step();
    }

    static CountingView* AddView(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent->transform());
        object->AddComponent<engine::ui::Canvas>()->SetOverrideSorting(true);
        object->AddComponent<engine::ui::CanvasGroup>();
        return object->AddComponent<CountingView>();
    }
    static NavigationBar* AddTab(engine::GameObject* root, const std::string& name, UIView* view) {
        engine::GameObject* tab = engine::GameObject::CreateUI(name, root->transform());
        tab->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
        engine::GameObject* icon = engine::GameObject::CreateUI("Icon", tab->transform());
        icon->rectTransform()->SetAnchoredPosition({7, NavigationBar::kUnselectedIconY});
        engine::GameObject* caption = engine::GameObject::CreateUI("Caption", tab->transform());
        caption->SetActive(false);
        auto* bar = tab->AddComponent<NavigationBar>();
        bar->View = view;
        bar->iconRect = icon->rectTransform();
        bar->text = caption;
        return bar;
    }

    // Whether `tab` draws selected: opaque background, raised icon (never moved across), caption.
    static bool LooksSelected(const NavigationBar* tab) {
        const bool opaque = tab->image->color().a == 1;
        const engine::Vector2 icon = tab->iconRect->anchoredPosition();
        EXPECT_EQ(icon.x, 7);
        EXPECT_EQ(icon.y, opaque ? NavigationBar::kSelectedIconY : NavigationBar::kUnselectedIconY);
        EXPECT_EQ(tab->text->activeSelf(), opaque);
        return opaque;
    }
    int SelectedLooks() const {
        const std::vector<NavigationBar*> tabs = {homeTab, collectionTab, minigameTab};
        return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), &LooksSelected));
    }

    CountingView* home = nullptr;
    CountingView* minigame = nullptr;
    NavigationBarController* controller = nullptr;
    NavigationBar* homeTab = nullptr;
    NavigationBar* collectionTab = nullptr;
    NavigationBar* minigameTab = nullptr;
    int hintRefreshes = 0;
};

TEST_F(Navigation, StartSelectsTheDefaultTabOrOnAMergeReturnTheMergeTabWhicheverStartsFirst) {
    for (const bool defaultTabFirst : {true, false}) {
        for (const bool backToHome : {false, true}) {
            SCOPED_TRACE(testing::Message() << "default tab first " << defaultTabFirst
                                            << ", back from merge " << backToHome);
            Session::Current().backToHome = backToHome;
            Build(defaultTabFirst);

            NavigationBar* expected = backToHome ? minigameTab : homeTab;
            EXPECT_EQ(NavigationBarController::currentBar().Get(), expected);
            EXPECT_TRUE(LooksSelected(expected));
            EXPECT_EQ(SelectedLooks(), 1);
            EXPECT_EQ(home->isShowing(), !backToHome);
            EXPECT_EQ(minigame->isShowing(), backToHome);
            EXPECT_FALSE(Session::Current().backToHome);
            EXPECT_EQ(hintRefreshes, backToHome ? 1 : 0);

            engine::GameObject::Destroy(controller->gameObject());
            engine::GameObject::Destroy(home->transform()->parent()->gameObject());
            Step();
            EXPECT_FALSE(NavigationBarController::currentBar());
            hintRefreshes = 0;
        }
    }
}

TEST_F(Navigation, ClickingTheSelectedTabLeavesItsScreenAloneAndOnlyRepeatsTheLook) {
    Build();
    ASSERT_EQ(home->shows, 1);
    homeTab->OnClick();
    EXPECT_EQ(home->shows, 1);
    EXPECT_EQ(home->hides, 0);
    EXPECT_TRUE(LooksSelected(homeTab));
    // The click is still heard and felt.
    EXPECT_EQ(vibration->calls.size(), 1u);

    minigameTab->OnClick();
    EXPECT_EQ(home->hides, 1);
    EXPECT_TRUE(minigame->isShowing());
    EXPECT_FALSE(LooksSelected(homeTab));
    EXPECT_EQ(SelectedLooks(), 1);
}

TEST_F(Navigation, ATabWithNoScreenHidesThePreviousOneAndKeepsTheBar) {
    Build();
    collectionTab->OnClick();
    Step();
    EXPECT_FALSE(home->isShowing());
    EXPECT_FALSE(NavigationBarController::currentView());
    EXPECT_EQ(NavigationBarController::currentBar().Get(), collectionTab);
    EXPECT_TRUE(controller->isBarShown());

    homeTab->OnClick();
    EXPECT_TRUE(home->isShowing());
    EXPECT_EQ(SelectedLooks(), 1);
}

TEST_F(Navigation, TheBarIsDrawnOnlyWhileTheSelectedTabsScreenIsShowing) {
    // A default screen that never shows: no bar at all.
    CountingView::opensAnotherScreen = true;
    Build();
    Step(2);
    CountingView::opensAnotherScreen = false;
    EXPECT_EQ(home->shows, 1);
    EXPECT_FALSE(controller->isBarShown());
    home->Show();
    Step();
    EXPECT_TRUE(controller->isBarShown());
    // A screen opened from the tab's screen (the painting screen, the quiz) hides it.
    home->Hide();
    Step();
    EXPECT_FALSE(controller->isBarShown());
    home->Show();
    Step();
    EXPECT_TRUE(controller->isBarShown());
}

}  // namespace
}  // namespace game::test
