#pragma once
// The screens listen to their buttons only while their objects are enabled; a button the layout
// left out is skipped.

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"

namespace game {

inline void ListenButton(bool listen, const engine::Ref<engine::ui::Button>& button,
                         const engine::Delegate<>& handler) {
    if (!button) {
        return;
    }
    if (listen) {
        button->onClick.AddListener(handler);
    } else {
        button->onClick.RemoveListener(handler);
    }
}

}  // namespace game
