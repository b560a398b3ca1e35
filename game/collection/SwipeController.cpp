#include "game/collection/SwipeController.h"

namespace game {

void SwipeController::OnPointerDown(engine::ui::PointerEventData& data) {
    EventTrigger::OnPointerDown(data);
    if (actionBeginDrag) {
        actionBeginDrag();
    }
}

void SwipeController::OnPointerUp(engine::ui::PointerEventData& data) {
    EventTrigger::OnPointerUp(data);
    if (actionEndDrag) {
        actionEndDrag();
    }
}

void SwipeController::OnPointerExit(engine::ui::PointerEventData& data) {
    EventTrigger::OnPointerExit(data);
    if (actionEndDrag) {
        actionEndDrag();
    }
}

}  // namespace game
