// The screen helpers on their own elements: the safe-area panel, the scrolling texture and the
// spinner.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "game/ui/ScreenHelpers.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Screen;

// Screen size, safe area and time scale are static engine state, so the destructor puts all three
// back; otherwise a test's 540 by 960 screen or its pause would carry over into the next one.
class ScreenHelpers : public GameWorld {
protected:
    ScreenHelpers() { Screen::SetSize(Vector2{540, 960}); }
    ~ScreenHelpers() override {
        Screen::SetSafeArea(std::nullopt);
        Screen::SetSize(std::nullopt);
        engine::Time::SetTimeScale(1);
    }
    // The element gets a canvas of its own as parent. The element is returned, not the canvas.
    engine::GameObject* Element(const char* name) {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        return engine::GameObject::CreateUI(name, canvas->transform());
    }
};

TEST_F(ScreenHelpers, ASafePanelFitsTheSafeAreaEachTimeItIsEnabledAndOnlyWhenItChanged) {
    Screen::SetSafeArea(Rect{0, 48, 540, 864});
    engine::GameObject* panel = Element("SafeArea");
    auto* safe = panel->AddComponent<UISafePanel>();
    engine::RectTransform* rect = panel->rectTransform();
    // Anchors are the area's edges as shares of the screen: 48 / 960 = 0.05 and (48 + 864) / 960 =
    // 0.95. The full width gives 0 and 1.
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0.05f}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 0.95f}));
    EXPECT_EQ(safe->lastSafeArea, (Rect{0, 48, 540, 864}));

    // The same area again changes nothing, even anchors set since.
    rect->SetAnchors({0, 0}, {1, 1});
    // Enabling runs the check again, but lastSafeArea still equals the screen's area, so the
    // anchors set by hand stay.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));

    // A new area is read only when the panel is enabled again.
    Screen::SetSafeArea(Rect{27, 0, 486, 960});
    Step();
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
    panel->SetActive(false);
    panel->SetActive(true);
    // Now the sides are inset: 27 / 540 = 0.05 and (27 + 486) / 540 = 0.95.
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.05f, 0}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{0.95f, 1}));
}

TEST_F(ScreenHelpers, AScrollingTextureMovesWithGameTimeAndStandsStillInAPause) {
    engine::GameObject* background = Element("Background");
    auto* image = background->AddComponent<engine::ui::RawImage>();
    image->SetUvRect({0, 0, 4, 7});
    auto* scroll = background->AddComponent<ScrollRawImage>();
    scroll->_x = 0.3f;
    scroll->_y = -0.1f;
    Step(30);  // half a second
    // The offset is speed times time: 0.3 * 0.5 = 0.15, and -0.1 * 0.5 = -0.05, which wraps by one
    // to 0.95. Only the position scrolls, so the 4 by 7 tiling must survive.
    EXPECT_NEAR(image->uvRect().x, 0.15f, 1e-4);
    EXPECT_NEAR(image->uvRect().y, 0.95f, 1e-4) << "-0.05 is the same place of a repeating texture";
    EXPECT_FLOAT_EQ(image->uvRect().width, 4);
    EXPECT_FLOAT_EQ(image->uvRect().height, 7);

    // With a scale of 0 the steps go on but game time does not, so the rectangle is compared
    // without a tolerance.
    engine::Time::SetTimeScale(0);
    const Rect paused = image->uvRect();
    Step(30);
    EXPECT_EQ(image->uvRect(), paused);
}

TEST_F(ScreenHelpers, ASpinnerTurnsNinetyDegreesASecondAndRestartsUpright) {
    engine::GameObject* circle = Element("Spinner");
    circle->AddComponent<SpiningCircle>();
    engine::Transform* turn = circle->transform();
    RunSeconds(1);
    EXPECT_NEAR(turn->localRotation(), 90, 1);
    RunSeconds(2);
    EXPECT_NEAR(turn->localRotation(), 270, 1) << "on past the first half turn, without a jump";

    circle->SetActive(false);
    // Time spent disabled is not caught up: enabling starts again from 0, and half a second later
    // the angle is 45.
    RunSeconds(1);
    EXPECT_NEAR(turn->localRotation(), 270, 1) << "a disabled spinner stands";
    circle->SetActive(true);
    EXPECT_EQ(turn->localRotation(), 0);
    RunSeconds(0.5f);
    EXPECT_NEAR(turn->localRotation(), 45, 1);
}

}  // namespace
}  // namespace game::test
