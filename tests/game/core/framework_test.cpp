// Singletons, views and their registry, the cancellable delay and the rectangle tests.

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "game/core/AsyncHelper.h"
#include "game/core/CanvasHelper.h"
#include "game/core/Session.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"
#include "game/core/UIView.h"
#include "game/services/RemoteConfigControl.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::GameObject;

class Registry : public SingletonMono<Registry> {};
class Manual : public ManualSingletonMono<Manual> {};
class PlainView : public UIView {};
class OtherView : public UIView {};

using Framework = GameWorld;

TEST_F(Framework, SingletonFindsTheScenesComponentOrMakesOneNamedAfterItsType) {
    Registry* made = Registry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->GetName(), "[@Registry]");
    EXPECT_EQ(Registry::Instance(), made);

    engine::Object::Destroy(made->gameObject());
    EXPECT_FALSE(Registry::IsAlive());
    Step();
    auto* placed = GameObject::Create("Registry")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), placed);
    EXPECT_TRUE(Registry::IsAlive());
}

TEST_F(Framework, ManualSingletonKeepsTheFirstAndForgetsItWhenDestroyed) {
    auto* first = GameObject::Create("First")->AddComponent<Manual>();
    GameObject::Create("Second")->AddComponent<Manual>();
    EXPECT_EQ(Manual::Instance(), first);
    engine::Object::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Manual::Instance(), nullptr);
}

// Views on their canvases, as a layout makes them.
template <class View>
View* MakeView(const char* name) {
    GameObject* object = GameObject::CreateUI(name);
    object->AddComponent<engine::ui::Canvas>();
    object->AddComponent<engine::ui::CanvasGroup>();
    return object->AddComponent<View>();
}

TEST_F(Framework, ViewStartsHiddenAndShowAndHideAreIdempotent) {
    auto* view = MakeView<PlainView>("PlainView");
    EXPECT_EQ(view->Key(), "PlainView");
    EXPECT_FALSE(view->canvas()->enabled());

    // Native ads on, as the remote settings have them by default.
    GameObject::Create("RemoteConfigControl")
        ->AddComponent<RemoteConfigControl>()
        ->SetEnabled(false);
    GameObject* nativeAds = GameObject::CreateUI("NativeAds");
    nativeAds->SetActive(false);
    view->nativeAds = nativeAds;
    view->Show();
    EXPECT_TRUE(view->canvas()->enabled());
    EXPECT_TRUE(nativeAds->activeSelf());

    // A second Show leaves the ad block alone, whatever happened to it meanwhile.
    nativeAds->SetActive(false);
    view->Show();
    EXPECT_FALSE(nativeAds->activeSelf());

    view->Hide();
    view->Hide();
    EXPECT_FALSE(view->canvas()->enabled());
    EXPECT_FALSE(view->GetComponent<engine::ui::CanvasGroup>()->interactable());
}

TEST_F(Framework, RegistryInitialisesEveryViewAndShowsTheStartViewsUnlessBackFromMerge) {
    for (const bool backToHome : {false, true}) {
        Session::Current().backToHome = backToHome;
        auto* start = MakeView<PlainView>("PlainView");
        auto* other = MakeView<OtherView>("OtherView");
        other->Show();
        auto* registry = GameObject::Create("UIManager")->AddComponent<UIManager>();
        registry->_views = {start, other};
        registry->_showOnStartViews = {start};
        Step();

        EXPECT_EQ(registry->GetView<PlainView>(), start);
        EXPECT_EQ(registry->GetView<OtherView>(), other);
        EXPECT_EQ(registry->GetView<UIView>(), nullptr);
        EXPECT_FALSE(other->isShowing()) << "every view is initialised hidden";
        EXPECT_EQ(start->isShowing(), !backToHome);

        engine::Object::Destroy(start->gameObject());
        engine::Object::Destroy(other->gameObject());
        engine::Object::Destroy(registry->gameObject());
        Step();
    }
}

engine::Routine CountAfter(float seconds, int& count) {
    co_await AsyncHelper::Delay(seconds);
    ++count;
}

TEST_F(Framework, CancelAllEndsPendingDelaysAndLaterDelaysStillRun) {
    int cancelled = 0;
    int later = 0;
    auto* owner = GameObject::Create("Owner")->AddComponent<Registry>();
    engine::StartCoroutine(owner, CountAfter(1, cancelled));
    RunSeconds(0.5f);
    AsyncHelper::CancelAllAsynchronous();
    engine::StartCoroutine(owner, CountAfter(1, later));
    RunSeconds(1.5f);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(Framework, RectanglesThatShareAnEdgeOverlapAndAPivotOnTheEdgeIsInside) {
    auto place = [](const char* name, engine::Vector2 position) {
        auto* rect = GameObject::CreateUI(name)->rectTransform();
        rect->SetSizeDelta({100, 100});
        rect->SetPivot({0, 0});
        rect->SetLocalPosition({position.x, position.y, 0});
        return rect;
    };
    const auto* base = place("Base", {0, 0});
    const auto* touching = place("Touching", {100, 0});
    const auto* apart = place("Apart", {101, 0});
    EXPECT_TRUE(CanvasHelper::CheckRectsOverlapping(*base, *touching));
    EXPECT_FALSE(CanvasHelper::CheckRectsOverlapping(*base, *apart));
    EXPECT_TRUE(CanvasHelper::CheckIsPivotInside(*touching, *base));
    EXPECT_FALSE(CanvasHelper::CheckIsPivotInside(*apart, *base));
}

}  // namespace
}  // namespace game::test
