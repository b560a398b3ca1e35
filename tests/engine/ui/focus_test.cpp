#include "engine/ui/Focus.h"

#include "engine/input/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

// A screen laid out as a player sees it (y-up pixels): Back top-left, Menu top-right, two
// answers side by side in the middle, Play (the default button) at the bottom; and a popup.
class FocusTest : public UiTest {
protected:
    FocusTest() {
        screen = MakeCanvas("Screen", 0);
        back = MakeButton("Back", screen, {20, 860, 100, 80}, ShortcutKey::Back);
        menu = MakeButton("Menu", screen, {420, 860, 100, 80}, ShortcutKey::Menu);
        left = MakeButton("Left", screen, {40, 500, 200, 100}, ShortcutKey::Numbered);
        right = MakeButton("Right", screen, {300, 510, 200, 100}, ShortcutKey::Numbered);
        play = MakeButton("Play", screen, {170, 100, 200, 100}, ShortcutKey::Submit);
        popup = MakeCanvas("Popup", 10);
        MakeImage("Dim", popup, {0, 0, kWidth, kHeight}, {0, 0, 0, 0.5f});
        close = MakeButton("Close", popup, {400, 700, 100, 100}, ShortcutKey::Back);
        popup->SetEnabled(false);
        Step();
    }

    Button* MakeButton(const char* name, Canvas* canvas, Rect rect, ShortcutKey key) {
        Image* image = MakeImage(name, canvas, rect);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, button] { pressed.push_back(button); });
        image->gameObject()->AddComponent<KeyShortcut>(key);
        return button;
    }
    void Press(Key key, bool shift = false) {
        if (shift)
            input->InjectKeyDown(Key::Shift);
        input->InjectKeyDown(key);
        Step();
        input->InjectKeyUp(key);
        if (shift)
            input->InjectKeyUp(Key::Shift);
        Step();
    }
    void Pad(PadButton button) {
        input->InjectPadDown(button);
        Step();
        input->InjectPadUp(button);
        Step();
    }
    UIBehaviour* Focused() {
        FocusSystem& focus = FocusSystem::Current();
        return focus.ringShown() ? focus.focused() : nullptr;
    }

    Canvas* screen = nullptr;
    Canvas* popup = nullptr;
    Button *back = nullptr, *menu = nullptr, *left = nullptr, *right = nullptr, *play = nullptr;
    Button* close = nullptr;
    std::vector<Button*> pressed;
};

TEST_F(FocusTest, TheRingStartsOnTheDefaultButtonMovesByPositionAndHidesAtThePointer) {
    EXPECT_EQ(Focused(), nullptr);
    Press(Key::Up);  // the first press only shows the ring
    EXPECT_EQ(Focused(), play);
    Press(Key::Up);
    EXPECT_EQ(Focused(), left);  // the nearer of the two straight above
    Press(Key::Right);
    EXPECT_EQ(Focused(), right);
    Press(Key::Up);
    EXPECT_EQ(Focused(), menu);
    Press(Key::Up);  // nothing further: it stays
    EXPECT_EQ(Focused(), menu);
    Press(Key::Left);
    EXPECT_EQ(Focused(), back);
    Press(Key::Space);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], back);
    // Tab and Shift+Tab in reading order, round the end.
    Press(Key::Tab);
    EXPECT_EQ(Focused(), menu);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), left);
    Press(Key::Tab, /*shift=*/true);
    Press(Key::Tab, /*shift=*/true);
    Press(Key::Tab, /*shift=*/true);
    EXPECT_EQ(Focused(), play);
    // Enter presses what is focused while the ring shows, and is no Submit as well.
    Press(Key::Up);
    pressed.clear();
    Press(Key::Enter);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], left);
    input->InjectPointerMove({10, 10});
    input->InjectPointerDown({10, 10});
    Step();
    input->InjectPointerUp({10, 10});
    Step();
    EXPECT_EQ(Focused(), nullptr);
    // With the ring hidden, Enter is the default button again.
    pressed.clear();
    Press(Key::Enter);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], play);
}

TEST_F(FocusTest, TheControllerPressesTheDefaultButtonAtOnceAndBacksOut) {
    Pad(PadButton::A);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], play);
    EXPECT_EQ(Focused(), play);
    Pad(PadButton::DpadUp);
    Pad(PadButton::A);
    EXPECT_EQ(pressed.back(), left);
    Pad(PadButton::B);
    EXPECT_EQ(pressed.back(), back);
    // Start opens the menu where the screen has no pause button.
    Pad(PadButton::Start);
    EXPECT_EQ(pressed.back(), menu);
    // The stick past half way is a direction, once per push.
    input->InjectPadStick({0.9f, 0});
    Step(3);
    input->InjectPadStick({0, 0});
    Step();
    EXPECT_EQ(Focused(), right);
}

TEST_F(FocusTest, APopupTakesTheFocusAndNothingBeneathItCanBeReached) {
    Press(Key::Down);
    popup->SetEnabled(true);
    Step();
    EXPECT_EQ(Focused(), close);
    for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab}) Press(key);
    EXPECT_EQ(Focused(), close);
    // Numbers count only what shows: the answers are under the popup.
    Press(Key::Digit1);
    EXPECT_TRUE(pressed.empty());
    Press(Key::Space);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], close);
    popup->SetEnabled(false);
    Step();
    EXPECT_EQ(Focused(), play);
}

TEST_F(FocusTest, DigitsPressNumberedButtonsInReadingOrderEvenWhenSomeAreOff) {
    left->SetInteractable(false);
    Press(Key::Digit2);
    Press(Key::Digit1);  // switched off: keeps its number, does nothing
    Press(Key::Digit3);  // there is no third
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], right);
    // A number key does not move the ring.
    EXPECT_EQ(Focused(), play);
}

TEST_F(FocusTest, TabStopsOfTheScreenComeBeforeEverythingElseAndAPlayFieldCanClaimTheKeys) {
    int presses[2] = {0, 0};
    Focusable* stops[2] = {};
    for (int i = 0; i < 2; ++i) {
        Image* image = MakeImage(i == 0 ? "Layer1" : "Layer2", screen, {100, 300, 300, 150});
        stops[i] = image->gameObject()->AddComponent<Focusable>();
        stops[i]->tabOrder = i + 1;
        stops[i]->onPress.AddListener([&presses, i] { ++presses[i]; });
    }
    bool outlined = false;
    stops[1]->drawsRing = false;
    stops[1]->onFocusChanged = [&outlined](bool on) { outlined = on; };
    Step();
    Press(Key::Tab);  // shows the ring on Play, the first focus
    Press(Key::Tab);
    EXPECT_EQ(Focused(), stops[0]);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), stops[1]);
    EXPECT_TRUE(outlined);
    Press(Key::Space);
    EXPECT_EQ(presses[1], 1);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), stops[0]);
    EXPECT_FALSE(outlined);
    // A stop whose picture takes no taps is out of reach.
    stops[1]->GetComponent<Image>()->SetRaycastTarget(false);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), stops[0]);

    // Claimed each frame, the arrows and Space are the play field's: the ring hides.
    pressed.clear();
    for (int frame = 0; frame < 3; ++frame) {
        FocusSystem::Current().ClaimKeys();
        input->InjectKeyDown(frame == 0 ? Key::Space : Key::Left);
        Step();
        input->InjectKeyUp(frame == 0 ? Key::Space : Key::Left);
    }
    FocusSystem::Current().ClaimKeys();
    Step();
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(presses[0], 0);
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace engine::ui::testing
