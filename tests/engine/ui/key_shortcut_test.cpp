/*
 * Checks that keys press buttons just as a tap could, and that buttons which are covered, hidden
 * or disabled stay out of reach. The fixture builds a screen and a popup above it that both answer
 * to Back, and each button's listener raises its own counter. Press() feeds a key through the
 * input, and the tests compare the counters.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/ui/Button.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

// A screen with a back and a default button, and a popup that can cover it.
class KeyShortcutTest : public UiTest {
protected:
    KeyShortcutTest() {
        screen = MakeCanvas("Screen", 0);
        leave = MakeButton("Leave", screen, {20, 860, 100, 80}, ShortcutKey::Back, leaves);
        next = MakeButton("Next", screen, {170, 100, 200, 100}, ShortcutKey::Submit, nexts);
        popup = MakeCanvas("Popup", 10);
        // Fills the screen, so with the popup shown it lies over both buttons beneath.
        MakeImage("Dim", popup, {0, 0, kWidth, kHeight}, {0, 0, 0, 0.5f});
        close = MakeButton("Close", popup, {400, 700, 100, 100}, ShortcutKey::Back, closes);
        // Tests start with the popup closed; those that need it switch it on.
        popup->SetEnabled(false);
        Step();
    }

    // The listener keeps a reference to count, so it must outlive the button; the fixture passes
    // its own members.
    Button* MakeButton(const char* name, Canvas* canvas, Rect rect, ShortcutKey key, int& count) {
        Image* image = MakeImage(name, canvas, rect);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([&count] { ++count; });
        image->gameObject()->AddComponent<KeyShortcut>(key);
        return button;
    }
    // Steps once with the key down and once after its release, so both changes reach a frame. Alt
    // goes down first and up last, so it is held throughout.
    void Press(Key key, bool withAlt = false) {
        if (withAlt)
            input->InjectKeyDown(Key::Alt);
        input->InjectKeyDown(key);
        Step();
        input->InjectKeyUp(key);
        if (withAlt)
            input->InjectKeyUp(Key::Alt);
        Step();
    }

    Canvas* screen = nullptr;
    Canvas* popup = nullptr;
    Button* leave = nullptr;
    Button* next = nullptr;
    Button* close = nullptr;
    int leaves = 0, nexts = 0, closes = 0;
};

TEST_F(KeyShortcutTest, EscapeLeavesAndEnterPressesTheDefaultButtonOfTheScreen) {
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(nexts, 1);
    // Alt+Enter belongs to the window, and a key held down presses once.
    Press(Key::Enter, /*withAlt=*/true);
    // Never released: five frames with the key held add one press, taking leaves from 1 to 2.
    input->InjectKeyDown(Key::Escape);
    Step(5);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(leaves, 2);
}

TEST_F(KeyShortcutTest, APopupTakesEscapeAndShieldsTheScreenBeneath) {
    popup->SetEnabled(true);
    Press(Key::Enter);
    EXPECT_EQ(nexts, 0);  // covered by the popup's dim
    Press(Key::Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(leaves, 0);
}

TEST_F(KeyShortcutTest, APopupWhoseCloseControlIsHiddenOrDisabledStays) {
    popup->SetEnabled(true);
    close->gameObject()->SetActive(false);
    Press(Key::Escape);
    // Shown again first, so the second press tests the disabled state alone.
    close->gameObject()->SetActive(true);
    close->SetInteractable(false);
    Press(Key::Escape);
    EXPECT_EQ(closes, 0);
    // Escape doesn't fall through to the screen's own Back button while the popup is open.
    EXPECT_EQ(leaves, 0);
    // A hidden screen's buttons are out of reach too.
    popup->SetEnabled(false);
    // With the popup gone, only the screen's own hidden state can stop the keys.
    screen->SetEnabled(false);
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_EQ(leaves + nexts, 0);
}

}  // namespace
}  // namespace engine::ui::testing
