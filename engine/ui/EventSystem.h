#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Turns the primary pointer (the mouse, or the first touch through the input system's mouse
// simulation) into pointer events on interface elements, a service of the World made with the
// CanvasSystem. Each frame, in EarlyUpdate right after input, it ray-casts the pointer's position
// and sends enter/exit as the topmost element changes, down at a press, up at the release, and a
// click when the release lands on the object that took the press without a drag having started;
// moving a pressed pointer more than pixelDragThreshold starts a drag (begin, drag each move, end
// at the release), and a drag taken by another object than the press (a scroll view under a
// button) cancels the press with an up and no click. A second finger on the screen while the
// first presses makes it a pinch: no click at the release either.
//
// Ray-casting: canvases from the highest sorting order down; within one, the element drawn last
// first. An element is hit when it is active on a shown canvas, a raycast target, not under a
// canvas group that blocks ray-casts, inside every rectangle mask above it, and the point lies in
// its rectangle (rotated and scaled as drawn) and passes its own test (an image's alpha).
// Interactability (canvas groups, buttons) is each selectable's own business: a disabled button
// still catches the tap so that nothing beneath it gets it.
class EventSystem {
public:
    static constexpr int kPriority = InputSystem::kPriority + 100;  // EarlyUpdate

    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current world's event system (made with the CanvasSystem when missing).
    static EventSystem& Current();

    // Every element under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the primary pointer was over an interface element when events were last processed.
    bool IsPointerOverGameObject() const { return pointer_.pointerEnter.Get() != nullptr; }

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    const PointerEventData& pointer() const { return pointer_; }

    // The frame hook: reads the pointer from Input and sends this frame's events.
    void Process();

private:
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void Drag();

    World& world_;
    HookId hook_ = 0;
    bool enabled_ = true;
    float dragThreshold_ = 10;
    PointerEventData pointer_;
    std::vector<RaycastResult> results_;
    std::vector<RaycastResult> canvasHits_;
};

}  // namespace engine::ui
