#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// The components of `object` that take events of kind Handler now.
template <class Handler>
std::vector<Handler*> HandlersOn(GameObject* object) {
    std::vector<Handler*> handlers;
    if (!object || !object->activeInHierarchy())
        return handlers;
    for (const auto& component : object->components()) {
        if (component->IsDestroyed() || !component->enabled())
            continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get()))
            handlers.push_back(handler);
    }
    return handlers;
}

// The nearest object from `object` up that takes events of kind Handler.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
    for (Transform* at = object ? object->transform() : nullptr; at; at = at->parent()) {
        if (!HandlersOn<Handler>(at->gameObject()).empty())
            return at->gameObject();
    }
    return nullptr;
}

// Sends an event to every handler on `object`. The list is taken first, so handlers may add or
// remove components while it runs.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
    std::vector<Handler*> handlers = HandlersOn<Handler>(object);
    for (Handler* handler : handlers) call(*handler);
    return !handlers.empty();
}

// Sends an event to the nearest handler from `object` up; returns the object that took it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = FindHandler<Handler>(object);
    if (target)
        Execute<Handler>(target, call);
    return target;
}

GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    if (!a || !b)
        return nullptr;
    for (Transform* x = a->transform(); x; x = x->parent()) {
        if (b->transform()->IsChildOf(x))
            return x->gameObject();
    }
    return nullptr;
}

class RaycastVisitor {
public:
    RaycastVisitor(Vector2 point, std::vector<RaycastResult>& hits) : point_(point), hits_(hits) {}

    void Visit(GameObject& object, const NodeParts& parts, const WalkState& state) {
        ++depth_;
        Graphic* graphic = parts.graphic;
        if (!graphic || !graphic->raycastTarget() || !state.blocksRaycasts)
            return;
        if (state.clipped && !state.clip.Contains(point_))
            return;
        Vector2 uv;
        if (!Quad::Of(*object.rectTransform()).ToLocal(point_, uv))
            return;
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1 || !graphic->HitTest(uv))
            return;
        hits_.push_back(RaycastResult{&object, graphic, nullptr, 0, depth_, point_});
    }
    void PushClip(const Rect&) {}
    void PopClip() {}

private:
    Vector2 point_;
    std::vector<RaycastResult>& hits_;
    int depth_ = 0;
};

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::EarlyUpdate, kPriority, [this] { Process(); });
}

EventSystem::~EventSystem() {
    world_.RemoveHook(hook_);
}

EventSystem& EventSystem::Current() {
    World* world = World::Current();
    if (auto* system = world->GetService<EventSystem>())
        return *system;
    CanvasSystem::Current();
    return *world->GetService<EventSystem>();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    std::span<Canvas* const> canvases = CanvasSystem::Current().SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvasHits_.clear();
        RaycastVisitor visitor(screenPoint, canvasHits_);
        WalkState state = canvas->isRootCanvas() ? WalkState{} : StateAbove(*canvas);
        WalkCanvas(*canvas->transform(), state, visitor);
        for (auto hit = canvasHits_.rbegin(); hit != canvasHits_.rend(); ++hit) {
            hit->canvas = canvas;
            hit->sortingOrder = canvas->sortingOrder();
            results.push_back(*hit);
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void EventSystem::Process() {
    if (!enabled_)
        return;
    Vector2 position = Input::mousePosition();
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    pointer_.scrollDelta = Input::mouseScrollDelta();
    RaycastAll(position, results_);
    pointer_.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
    GameObject* hit = pointer_.pointerCurrentRaycast.gameObject;

    UpdateHover(hit);
    if (Input::GetMouseButtonDown(0))
        Press(hit);
    // A second finger makes the gesture a pinch, not a tap: the press of the first is not a click
    // (a pinch of the map that starts and ends on a button leaves it be).
    if (pointer_.pressed && Input::touchCount() > 1)
        pointer_.eligibleForClick = false;
    if (Input::GetMouseButtonUp(0))
        Release(hit);
    Drag();
    if (pointer_.scrollDelta.sqrMagnitude() > 0) {
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    }
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* previous = pointer_.pointerEnter.Get();
    if (previous == hit)
        return;
    GameObject* common = CommonAncestor(previous, hit);
    Transform* stop = common ? common->transform() : nullptr;
    for (Transform* at = previous ? previous->transform() : nullptr; at && at != stop;
         at = at->parent()) {
        Execute<IPointerExitHandler>(at->gameObject(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    pointer_.pointerEnter = hit;
    for (Transform* at = hit ? hit->transform() : nullptr; at && at != stop; at = at->parent()) {
        Execute<IPointerEnterHandler>(at->gameObject(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void EventSystem::Press(GameObject* hit) {
    pointer_.pressed = true;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    if (!pressed)
        pressed = FindHandler<IPointerClickHandler>(hit);
    pointer_.pointerPress = pressed;
    pointer_.rawPointerPress = hit;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    pointer_.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Release(GameObject* hit) {
    GameObject* pressed = pointer_.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    if (pressed && pointer_.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed) {
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging) {
        Execute<IEndDragHandler>(pointer_.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
}

void EventSystem::Drag() {
    GameObject* drag = pointer_.pointerDrag.Get();
    if (!drag || !pointer_.pressed)
        return;
    bool moved = pointer_.delta.sqrMagnitude() > 0;
    if (!pointer_.dragging && moved &&
        Vector2::Distance(pointer_.position, pointer_.pressPosition) >= dragThreshold_) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        pointer_.dragging = true;
    }
    if (!pointer_.dragging)
        return;
    if (GameObject* pressed = pointer_.pointerPress.Get(); pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
    }
    if (moved)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

}  // namespace engine::ui
