#pragma once
// What the keys and a controller's buttons do, as one table: the game asks for an action
// (Input::GetActionDown(Action::Hint)), never for a key or a button, so a keyboard and a pad
// always do the same things and the README's keys table reads off this one list.
//
//   action      keys          controller
//   Left..Down  arrows        D-pad, left stick
//   Next        Tab           Y
//   Previous    Shift+Tab     Back
//   Press       Space         A
//   Submit      Enter         -
//   Back        Escape        B
//   Hint        H             X
//   Pause       P             Start
//   Menu        -             Start
//   ZoomIn      + (=)         right shoulder
//   ZoomOut     -             left shoulder
//   ZoomReset   0             -
//   Select1..9  1..9          -
//
// A press is seen for exactly one frame, like the keys it is made of. The stick counts as a
// direction while it is pushed past half way.

#include <span>

#include "engine/input/Input.h"

namespace engine {

enum class Action {
    Left,
    Right,
    Up,
    Down,
    Next,
    Previous,
    Press,
    Submit,
    Back,
    Hint,
    Pause,
    Menu,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    Select1,
    Select2,
    Select3,
    Select4,
    Select5,
    Select6,
    Select7,
    Select8,
    Select9,
    Count
};

// One row of the table: a key (with Shift held, or not, or either) or a pad button or a stick
// direction that makes the action.
struct ActionBinding {
    enum class Shift { Either, Held, Up };
    Action action;
    Key key = Key::Count;  // Count: no key
    Shift shift = Shift::Either;
    PadButton pad = PadButton::Count;  // Count: no button
    StickDirection stick = StickDirection::None;
};

std::span<const ActionBinding> ActionBindings();

// Select1 + index, for index 0..8.
constexpr Action SelectAction(int index) {
    return static_cast<Action>(static_cast<int>(Action::Select1) + index);
}

}  // namespace engine
