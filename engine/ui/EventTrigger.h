#pragma once

#include <array>

#include "engine/events/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};
inline constexpr int kEventTriggerTypeCount = static_cast<int>(EventTriggerType::Scroll) + 1;

// Relays every pointer event its object receives to the listeners of that kind, so a layout can
// wire events without a component of its own. The handlers are virtual: a subclass can act on an
// event and still call the base to relay it.
//
//   trigger->Entry(EventTriggerType::PointerDown).AddListener([](PointerEventData& e) { ... });
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    UiEvent<PointerEventData&>& Entry(EventTriggerType type) {
        return entries_[static_cast<int>(type)];
    }

    void OnPointerEnter(PointerEventData& data) override {
        Relay(EventTriggerType::PointerEnter, data);
    }
    void OnPointerExit(PointerEventData& data) override {
        Relay(EventTriggerType::PointerExit, data);
    }
    void OnPointerDown(PointerEventData& data) override {
        Relay(EventTriggerType::PointerDown, data);
    }
    void OnPointerUp(PointerEventData& data) override { Relay(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override {
        Relay(EventTriggerType::PointerClick, data);
    }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Relay(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Relay(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Relay(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Relay(EventTriggerType::EndDrag, data); }
    void OnScroll(PointerEventData& data) override { Relay(EventTriggerType::Scroll, data); }

private:
    void Relay(EventTriggerType type, PointerEventData& data) { Entry(type).Invoke(data); }

    std::array<UiEvent<PointerEventData&>, kEventTriggerTypeCount> entries_;
};

}  // namespace engine::ui
