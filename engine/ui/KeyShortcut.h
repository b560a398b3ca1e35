#pragma once
// Keys that press buttons on screen, as a phone's back key and a keyboard's Enter do: a screen
// opts in with one line in its layout, by putting a KeyShortcut on the button the key stands for.
//
//   closeButton->gameObject()->AddComponent<ui::KeyShortcut>(ui::ShortcutKey::Back);
//   nextButton->gameObject()->AddComponent<ui::KeyShortcut>(ui::ShortcutKey::Submit);
//
// Escape (or the back key, controller B) is Back, Enter without Alt is Submit (while the focus
// ring is hidden: see Focus.h), H (X) is Hint, P (Start) is Pause and Start is Menu too, the
// digits 1-9 are Numbered. When the key goes down, the shortcut system looks at every enabled
// shortcut of that key and presses the one button a player could tap now: active,
// interactable, on a shown canvas, and the interface's topmost hit at its centre (so not
// covered by a popup over the screen; see CanTapNow). When several could be tapped, the one on
// the topmost canvas wins; when none can, the key does nothing. So a popup whose close control
// is hidden stays, and nothing beneath a popup is pressed through it. Pressing invokes the
// button's onClick, exactly as a tap would.
//
// Numbered shortcuts are counted on screen: digit N presses the Nth of those shown and not
// covered (pressable or not: a switched-off one keeps its number and does nothing), in reading
// order (rows from the top, each left to right), so a shuffled palette or a
// grid of answers needs no numbers of its own. Start is Pause where the screen has a Pause
// button, else Menu.

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace engine::ui {

enum class ShortcutKey { Back, Submit, Hint, Pause, Menu, Numbered };

class KeyShortcut : public UIBehaviour {
public:
    explicit KeyShortcut(ShortcutKey key) : key_(key) {}

    ShortcutKey key() const { return key_; }
    // The button pressed: the one set, else the Button on this object.
    Button* button() const;
    void SetButton(Button* button) { button_ = button; }

    // Whether a player could tap the button now (see above).
    bool CanPress() const;
    // Presses the button of the topmost shortcut of `key` that CanPress; false when none could.
    static bool Press(ShortcutKey key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ShortcutKey key_;
    Ref<Button> button_;
};

// The current world's shortcuts and the hook that reads the keys, right after the interface's
// pointer events. Made by the first shortcut that is enabled.
class ShortcutSystem {
public:
    static constexpr int kPriority = InputSystem::kPriority + 200;  // EarlyUpdate

    explicit ShortcutSystem(World& world);
    ~ShortcutSystem();
    ShortcutSystem(const ShortcutSystem&) = delete;
    ShortcutSystem& operator=(const ShortcutSystem&) = delete;

    static ShortcutSystem& Current();

    void Register(KeyShortcut* shortcut);
    void Unregister(KeyShortcut* shortcut);
    bool Press(ShortcutKey key);
    // The button Press would press now, or null.
    Button* Target(ShortcutKey key);
    // The buttons of the Numbered shortcuts on screen, in the order the digits count them.
    std::vector<Button*> NumberedTargets();

private:
    void Process();

    World& world_;
    HookId hook_ = 0;
    std::vector<KeyShortcut*> shortcuts_;
};

}  // namespace engine::ui
