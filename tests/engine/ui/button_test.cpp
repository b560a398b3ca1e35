#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        Canvas* canvas = MakeCanvas("canvas");
        image = MakeImage("button", canvas, {200, 400, 140, 80});
        button = image->gameObject()->AddComponent<Button>();
        ColorBlock colors;
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }

    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickNeedsTheReleaseOnTheButton) {
    Tap({270, 440});
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released beside it: no click.
    input->InjectPointerDown({270, 440});
    Step();
    input->InjectPointerMove({270, 300});
    Step();
    input->InjectPointerUp({270, 300});
    Step();
    EXPECT_EQ(clicks, 1);

    // A listener removed by name no longer hears it; the anonymous one still does.
    struct Listener {
        int heard = 0;
        void OnClick() { ++heard; }
    } listener;
    button->onClick.AddListener({&listener, &Listener::OnClick});
    Tap({270, 440});
    button->onClick.RemoveListener({&listener, &Listener::OnClick});
    Tap({270, 440});
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(clicks, 3);
}

// Fingers: one that lifts where it went down is a tap; two are a pinch, even when the first
// starts and ends on the button and the other lifts first.
TEST_F(ButtonTest, OneFingerTapsAndTwoFingersPinch) {
    input->InjectTouchBegin(0, {270, 440});
    Step();
    input->InjectTouchEnd(0, {270, 440});
    Step();
    EXPECT_EQ(clicks, 1);

    input->InjectTouchBegin(0, {270, 440});
    Step();
    input->InjectTouchBegin(1, {270, 700});
    Step();
    input->InjectTouchMove(1, {270, 760});
    Step();
    input->InjectTouchEnd(1, {270, 760});
    Step();
    input->InjectTouchEnd(0, {270, 440});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTargetGraphicFadesToTheColourOfEachState) {
    auto tint = [&] { return image->tint(); };
    EXPECT_EQ(tint(), Color::white);

    input->InjectPointerMove({270, 440});  // hover
    Step(10);
    EXPECT_NEAR(tint().r, 0.9f, 1e-3f);

    input->InjectPointerDown({270, 440});
    Step(2);
    // Part of the way after two frames of a 0.1 s fade...
    EXPECT_GT(tint().r, 0.5f);
    EXPECT_LT(tint().r, 0.9f);
    Step(10);
    EXPECT_NEAR(tint().r, 0.5f, 1e-3f);
    input->InjectPointerUp({270, 440});
    Step(10);
    EXPECT_NEAR(tint().r, 0.9f, 1e-3f);

    button->SetInteractable(false);
    Step(10);
    EXPECT_NEAR(tint().r, 0.2f, 1e-3f);
    EXPECT_NEAR(tint().a, 0.5f, 1e-3f);
    Tap({270, 440});
    EXPECT_EQ(clicks, 1);  // the tap of the press above, before the button was disabled

    // The tint is drawn: the disabled white image shows as a dark, half-transparent grey.
    EXPECT_NEAR(At(270, 440).r, 0.2f * 0.5f * 255, 3);
}

}  // namespace
}  // namespace engine::ui::testing
