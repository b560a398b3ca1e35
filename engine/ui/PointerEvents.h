#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class Graphic;

// One element under a screen point. The pointers are valid during the frame that made it only.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it was drawn on (the one sorting on its own)
    int sortingOrder = 0;
    int depth = 0;  // drawing order within its canvas; higher draws later, on top
    Vector2 screenPosition;

    bool isValid() const { return gameObject != nullptr; }
};

// The state of the pointer that an event is about, handed to the handlers. The objects it names
// are held as checked handles, so one destroyed mid-gesture reads as null.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y-up
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the topmost element under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // what was hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes drag events for this press
    bool dragging = false;
    bool eligibleForClick = false;  // no drag has started since the press
    bool pressed = false;           // the primary button is down
};

// Components receive pointer events by implementing these. The event system looks for a handler
// on the hit object first, then up its ancestors; the first object with an active, enabled
// component implementing the interface gets the event (every such component on it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same object, with no drag started in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// Once the pointer has moved past the drag threshold while pressed.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
