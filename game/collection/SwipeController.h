#pragma once
// A pointer relay on the country card's board: a press calls the begin action, a release or the
// pointer leaving the board calls the end action, and every pointer event is still passed on to
// the trigger entries the layout set up.

#include <functional>

#include "engine/ui/EventTrigger.h"

namespace game {

class SwipeController : public engine::ui::EventTrigger {
public:
    using Action = std::function<void()>;

    // Each replaces the action set before.
    void SetActionBeginDrag(Action action) { actionBeginDrag = std::move(action); }
    void SetActionEndDrag(Action action) { actionEndDrag = std::move(action); }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

    Action actionBeginDrag;
    Action actionEndDrag;
};

}  // namespace game
