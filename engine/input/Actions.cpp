#include "engine/input/Actions.h"

#include <array>

namespace engine {
namespace {

using Shift = ActionBinding::Shift;

constexpr ActionBinding Keyed(Action action, Key key, Shift shift = Shift::Either) {
    return {action, key, shift};
}
constexpr ActionBinding Padded(Action action, PadButton pad) {
    return {action, Key::Count, Shift::Either, pad};
}
constexpr ActionBinding Pushed(Action action, StickDirection stick) {
    return {action, Key::Count, Shift::Either, PadButton::Count, stick};
}

constexpr std::array kBindings{
    Keyed(Action::Left, Key::Left),
    Padded(Action::Left, PadButton::DpadLeft),
    Pushed(Action::Left, StickDirection::Left),
    Keyed(Action::Right, Key::Right),
    Padded(Action::Right, PadButton::DpadRight),
    Pushed(Action::Right, StickDirection::Right),
    Keyed(Action::Up, Key::Up),
    Padded(Action::Up, PadButton::DpadUp),
    Pushed(Action::Up, StickDirection::Up),
    Keyed(Action::Down, Key::Down),
    Padded(Action::Down, PadButton::DpadDown),
    Pushed(Action::Down, StickDirection::Down),
    Keyed(Action::Next, Key::Tab, Shift::Up),
    Padded(Action::Next, PadButton::Y),
    Keyed(Action::Previous, Key::Tab, Shift::Held),
    Padded(Action::Previous, PadButton::Back),
    Keyed(Action::Press, Key::Space),
    Padded(Action::Press, PadButton::A),
    Keyed(Action::Submit, Key::Enter),
    Keyed(Action::Back, Key::Escape),
    Padded(Action::Back, PadButton::B),
    Keyed(Action::Hint, Key::H),
    Padded(Action::Hint, PadButton::X),
    Keyed(Action::Pause, Key::P),
    Padded(Action::Pause, PadButton::Start),
    Padded(Action::Menu, PadButton::Start),
    Keyed(Action::ZoomIn, Key::Plus),
    Padded(Action::ZoomIn, PadButton::RightShoulder),
    Keyed(Action::ZoomOut, Key::Minus),
    Padded(Action::ZoomOut, PadButton::LeftShoulder),
    Keyed(Action::ZoomReset, Key::Digit0),
    Keyed(Action::Select1, Key::Digit1),
    Keyed(Action::Select2, Key::Digit2),
    Keyed(Action::Select3, Key::Digit3),
    Keyed(Action::Select4, Key::Digit4),
    Keyed(Action::Select5, Key::Digit5),
    Keyed(Action::Select6, Key::Digit6),
    Keyed(Action::Select7, Key::Digit7),
    Keyed(Action::Select8, Key::Digit8),
    Keyed(Action::Select9, Key::Digit9),
};

bool ShiftMatches(const InputSystem& input, Shift shift) {
    switch (shift) {
        case Shift::Held:
            return input.GetKey(Key::Shift);
        case Shift::Up:
            return !input.GetKey(Key::Shift);
        case Shift::Either:
            return true;
    }
    return true;
}

bool Reads(Action action, bool down) {
    const InputSystem* input = InputSystem::Current();
    if (!input)
        return false;
    for (const ActionBinding& binding : kBindings) {
        if (binding.action != action)
            continue;
        if (binding.key != Key::Count && ShiftMatches(*input, binding.shift) &&
            (down ? input->GetKeyDown(binding.key) : input->GetKey(binding.key)))
            return true;
        if (binding.pad != PadButton::Count &&
            (down ? input->GetPadButtonDown(binding.pad) : input->GetPadButton(binding.pad)))
            return true;
        if (binding.stick != StickDirection::None &&
            (down ? input->GetStickDown(binding.stick) : input->GetStick(binding.stick)))
            return true;
    }
    return false;
}

}  // namespace

std::span<const ActionBinding> ActionBindings() {
    return kBindings;
}

bool Input::GetActionDown(Action action) {
    return Reads(action, true);
}

bool Input::GetAction(Action action) {
    return Reads(action, false);
}

}  // namespace engine
