/*
 * Ties the canvases to two hooks of the frame: the first fits and lays out and tells the renderer
 * whether the world is hidden, the second draws. Canvases and layouts sit in lists of raw pointers
 * that they enter and leave through Register and Unregister. SortedCanvases filters and orders the
 * canvases into one shared buffer, which the covering test reads from the top down and Draw from
 * the bottom up. Drawing goes through WalkCanvas, with DrawVisitor painting each element it is
 * handed.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/DebugText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shine.h"
#include "engine/ui/SoftMask.h"

namespace engine::ui {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

int Depth(const Transform* transform) {
    int depth = 0;
    for (const Transform* at = transform->parent(); at; at = at->parent()) ++depth;
    return depth;
}

class DrawVisitor {
public:
    explicit DrawVisitor(Graphics& graphics) : graphics_(graphics) {}

    // Returning early skips this element alone; the walk still goes on to its children.
    void Visit(GameObject& object, const NodeParts& parts, const WalkState& state) {
        if (!parts.graphic || state.alpha <= 0)
            return;
        DrawContext context{graphics_, Quad::Of(*object.rectTransform()), state.alpha,
                            state.softMask};
        // Clipped away by a mask above (a scroll view's rows out of sight): not drawn at all, so
        // a long list costs what its visible part costs, and a text out of sight is not set.
        if (state.clipped && !Overlaps(context.quad.Bounds(), state.clip))
            return;
        // A soft mask may hide its own image and still shape what lies under it.
        if (parts.softMask && !parts.softMask->showMaskGraphic())
            return;
        parts.graphic->Draw(context);
        if (parts.shine)
            parts.shine->DrawOver(context, *parts.graphic);
    }
    void PushClip(const Rect& clip) { graphics_.PushClipRect(clip); }
    void PopClip() { graphics_.PopClipRect(); }

private:
    Graphics& graphics_;
};

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

CanvasSystem::CanvasSystem(World& world)
    : world_(world), debugText_(std::make_unique<DebugTextQueue>()) {
    layoutHook_ = world.AddHook(FramePhase::PreRender, kLayoutPriority, [this] {
        UpdateLayout();
        // A screen covering the whole canvas hides the world under it too.
        if (Renderer* renderer = Renderer::Current())
            renderer->SetWorldCovered(CoveringCanvas() != nullptr);
    });
    drawHook_ = world.AddHook(FramePhase::Render, kDrawPriority, [this] {
        if (Renderer* renderer = Renderer::Current())
            Draw(renderer->graphics());
    });
    // An event system the world already has is kept.
    if (!world.GetService<EventSystem>())
        world.EmplaceService<EventSystem>(world);
}

CanvasSystem::~CanvasSystem() {
    // No later layout hook would reset the flag, so it is cleared here, or the world could stay
    // hidden with no canvas over it.
    if (Renderer* renderer = world_.GetService<Renderer>())
        renderer->SetWorldCovered(false);
    // Both hooks capture this and must be gone before the object is.
    world_.RemoveHook(layoutHook_);
    world_.RemoveHook(drawHook_);
}

// Expects a current world; Find is the call for when there may be none.
CanvasSystem& CanvasSystem::Current() {
    World* world = World::Current();
    if (CanvasSystem* system = world->GetService<CanvasSystem>())
        return *system;
    return *world->EmplaceService<CanvasSystem>(*world);
}

CanvasSystem* CanvasSystem::Find() {
    World* world = World::Current();
    return world ? world->GetService<CanvasSystem>() : nullptr;
}

void CanvasSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end())
        return;
    // Disabling and enabling a canvas gives it a new number, so it moves above others of equal
    // sorting order.
    canvas->registrationOrder_ = nextRegistration_++;
    canvases_.push_back(canvas);
    // Fitted at once, so its size and scale are right before the next PreRender.
    Fit(*canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
    Remove(canvases_, canvas);
}

void CanvasSystem::Register(LayoutController* layout) {
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end()) {
        layouts_.push_back(layout);
    }
}

void CanvasSystem::Unregister(LayoutController* layout) {
    Remove(layouts_, layout);
}

std::span<Canvas* const> CanvasSystem::SortedCanvases() {
    sorted_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->sortsOnItsOwn() && canvas->isShown())
            sorted_.push_back(canvas);
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder())
            return a->sortingOrder() < b->sortingOrder();
        return a->registrationOrder() < b->registrationOrder();
    });
    return sorted_;
}

void CanvasSystem::Fit(Canvas& canvas) {
    if (canvas.renderMode() == RenderMode::WorldSpace || !canvas.isRootCanvas())
        return;
    RectTransform* rect = canvas.rectTransform();
    if (!rect) {
        Log::Error("Canvas on '{}' needs a RectTransform (GameObject::CreateUI)", canvas.GetName());
        return;
    }
    Vector2 screen = Screen::size();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    // Written as a negation so that NaN falls back to 1 along with zero and negative scales; the
    // division below needs a positive value.
    if (!(scale > 0))
        scale = 1;
    canvas.scaleFactor_ = scale;
    rect->SetPivot({0.5f, 0.5f});
    // On a 540 x 960 screen with scale 0.5 the rectangle is 1080 x 1920 units, which the local
    // scale brings back to 540 x 960 pixels, centred at (270, 480).
    rect->SetSizeDelta(screen / scale);
    rect->SetLocalScale(Vector3{scale, scale, 1});
    rect->SetPosition(Vector3{screen.x / 2, screen.y / 2, 0});
}

void CanvasSystem::UpdateLayout() {
    for (Canvas* canvas : canvases_) Fit(*canvas);
    // Sorting a copy leaves layouts_ in registration order, which the stable sort keeps among
    // layouts of equal depth.
    layoutOrder_.assign(layouts_.begin(), layouts_.end());
    std::stable_sort(layoutOrder_.begin(), layoutOrder_.end(),
                     [](const LayoutController* a, const LayoutController* b) {
                         return Depth(a->transform()) > Depth(b->transform());
                     });
    // Deepest first, so a parent that sizes itself to its content sees sizes that are already
    // settled.
    for (LayoutController* layout : layoutOrder_) {
        if (layout->isActiveAndEnabled())
            layout->ResizeSelf();
    }
    // The same order backwards: a parent's rectangle is final before the layouts inside it place
    // their own children.
    for (auto it = layoutOrder_.rbegin(); it != layoutOrder_.rend(); ++it) {
        if ((*it)->isActiveAndEnabled())
            (*it)->PlaceChildren();
    }
}

Canvas* CanvasSystem::CoveringCanvas() {
    return CoveringIn(SortedCanvases());
}

Canvas* CanvasSystem::CoveringIn(std::span<Canvas* const> canvases) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->coversScreen() || canvas->renderMode() == RenderMode::WorldSpace)
            continue;
        // Fading in or out, it lets through what lies under it.
        WalkState state = canvas->isRootCanvas() ? WalkState{} : StateAbove(*canvas);
        // StateAbove starts at the parent, so the canvas's own group has to be added here. In
        // Draw, WalkCanvas does this when it reaches the canvas's node.
        if (const auto* group = canvas->GetComponent<CanvasGroup>(); group && group->enabled())
            ApplyGroup(*group, state);
        if (state.alpha >= 1)
            return canvas;
    }
    return nullptr;
}

void CanvasSystem::Draw(Graphics& graphics) {
    DrawVisitor visitor(graphics);
    const std::span<Canvas* const> canvases = SortedCanvases();
    // Works on the span already held; CoveringCanvas would refill the buffer that the span views.
    Canvas* covering = CoveringIn(canvases);
    bool drawing = covering == nullptr;
    for (Canvas* canvas : canvases) {
        // Stays true once set: with canvases of order 0, 5 and 10 and the one at 5 covering, 0 is
        // skipped while 5 and 10 are drawn.
        drawing = drawing || canvas == covering;
        if (!drawing)
            continue;
        // A root canvas starts from a fresh state, so groups on plain objects above it do not
        // count.
        WalkState state = canvas->isRootCanvas() ? WalkState{} : StateAbove(*canvas);
        WalkCanvas(*canvas->transform(), state, visitor);
    }
    // Runs even with no canvas to draw, as this call also empties the queue.
    debugText_->Draw(graphics);
}

}  // namespace engine::ui
