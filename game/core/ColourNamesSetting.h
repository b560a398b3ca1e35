#pragma once
// The "Colour names" setting, for players who cannot tell some colours apart: while on, every
// colour button shows its colour's name. Off by default; saved at once under its own key, apart
// from the game record (saved::colourNamesOn), so that it holds from the moment it is switched.
//
//   if (ColourNamesSetting::IsOn()) ...
//   ColourNamesSetting::Changed += {this, &ColorButton::ShowName};

#include <string_view>

#include "engine/events/Event.h"

namespace game {

class ColourNamesSetting {
public:
    static bool IsOn();
    static void Set(bool on);

    // Raised by Set after the value changed.
    static inline engine::Event<> Changed;
};

}  // namespace game
