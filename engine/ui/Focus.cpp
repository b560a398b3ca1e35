#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Actions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// A band of the given width along the inside of a rounded rectangle's edge, as triangles: the
// outer and the inner outline share their corner centres, so each step around is one quad.
void AddRoundedBand(const Rect& area, float radius, float width, Color color,
                    std::vector<Vertex>& vertices, std::vector<int>& indices) {
    constexpr int kSteps = 6;  // a corner's quarter circle
    constexpr float kQuarter = 1.5707964f;
    radius = std::clamp(radius, width, std::min(area.width, area.height) / 2);
    const Vector2 centres[4] = {{area.xMax() - radius, area.yMin() + radius},
                                {area.xMax() - radius, area.yMax() - radius},
                                {area.xMin() + radius, area.yMax() - radius},
                                {area.xMin() + radius, area.yMin() + radius}};
    const int first = static_cast<int>(vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kSteps; ++step) {
            const float angle =
                kQuarter * (static_cast<float>(corner) - 1 + static_cast<float>(step) / kSteps);
            const Vector2 along{std::cos(angle), std::sin(angle)};
            vertices.push_back({centres[corner] + along * radius, color, {}});
            vertices.push_back({centres[corner] + along * (radius - width), color, {}});
        }
    }
    const int points = static_cast<int>(vertices.size()) - first;
    for (int at = 0; at < points; at += 2) {
        const int next = (at + 2) % points;
        indices.insert(indices.end(), {first + at, first + at + 1, first + next, first + at + 1,
                                       first + next + 1, first + next});
    }
}

// The canvas the object is drawn and ray-cast with.
Canvas* SortingCanvas(const GameObject* object) {
    for (Transform* at = object->transform(); at; at = at->parent()) {
        if (auto* canvas = at->gameObject()->GetComponent<Canvas>();
            canvas && canvas->sortsOnItsOwn()) {
            return canvas;
        }
    }
    return nullptr;
}

bool IsDescendantOrSelf(const GameObject* object, const GameObject* ancestor) {
    for (Transform* at = object->transform(); at; at = at->parent())
        if (at->gameObject() == ancestor)
            return true;
    return false;
}

Rect AreaOf(const UIBehaviour* element) {
    return element->rectTransform()->worldRect();
}

// The scroll view the element scrolls in, when its centre is scrolled out of sight.
ScrollRect* ScrolledOut(const UIBehaviour& element) {
    const Vector2 centre = AreaOf(&element).center();
    for (Transform* at = element.transform()->parent(); at; at = at->parent()) {
        auto* scroll = at->gameObject()->GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled() || !scroll->viewport())
            continue;
        const Rect view = scroll->viewport()->worldRect();
        const bool inside = centre.x >= view.xMin() && centre.x <= view.xMax() &&
                            centre.y >= view.yMin() && centre.y <= view.yMax();
        return inside ? nullptr : scroll;
    }
    return nullptr;
}

// How far apart two intervals are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

// An element joins a row while its centre lies within half the height of the row's first one.
void SortInReadingOrder(std::vector<UIBehaviour*>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](UIBehaviour* a, UIBehaviour* b) {
        return AreaOf(a).center().y > AreaOf(b).center().y;
    });
    size_t row = 0;
    while (row < elements.size()) {
        const Rect first = AreaOf(elements[row]);
        size_t end = row + 1;
        while (end < elements.size() &&
               first.center().y - AreaOf(elements[end]).center().y <= first.height / 2)
            ++end;
        std::stable_sort(elements.begin() + static_cast<std::ptrdiff_t>(row),
                         elements.begin() + static_cast<std::ptrdiff_t>(end),
                         [](UIBehaviour* a, UIBehaviour* b) {
                             return AreaOf(a).center().x < AreaOf(b).center().x;
                         });
        row = end;
    }
}

bool CanTapNow(const UIBehaviour& element, bool ownCanvasMayCover) {
    if (!element.isActiveAndEnabled() || !element.rectTransform())
        return false;
    Canvas* canvas = SortingCanvas(element.gameObject());
    if (!canvas || !canvas->isShown())
        return false;
    // Off the screen (a button waiting to slide in) nothing can be tapped.
    const Vector2 centre = AreaOf(&element).center();
    const Vector2 screen = Screen::size();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
        return false;
    const std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll(centre);
    if (hits.empty() || hits.front().canvas != canvas)
        return false;
    return ownCanvasMayCover || IsDescendantOrSelf(hits.front().gameObject, element.gameObject());
}

bool CanPressNow(const Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable() && CanTapNow(button);
}

bool Focusable::CanFocusNow() const {
    if (!isActiveAndEnabled() || !CanvasGroup::AllowInteraction(*gameObject()))
        return false;
    if (const auto* graphic = GetComponent<Graphic>(); graphic && !graphic->raycastTarget())
        return false;
    return CanTapNow(*this, true) || (canBringIntoView && canBringIntoView());
}

bool Focusable::InSight() const {
    return isActiveAndEnabled() && CanTapNow(*this, true);
}

void Focusable::OnEnable() {
    FocusSystem::Current().Register(this);
}

void Focusable::OnDisable() {
    if (FocusSystem* system = FocusSystem::Find())
        system->Unregister(this);
}

FocusSystem::FocusSystem(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::EarlyUpdate, kPriority, [this] { Process(); });
    drawHook_ = world.AddHook(FramePhase::Render, kDrawPriority, [this] {
        if (Renderer* renderer = Renderer::Current())
            Draw(renderer->graphics());
    });
}

FocusSystem::~FocusSystem() {
    world_.RemoveHook(hook_);
    world_.RemoveHook(drawHook_);
}

FocusSystem& FocusSystem::Current() {
    if (FocusSystem* system = Find())
        return *system;
    World* world = World::Current();
    return *world->EmplaceService<FocusSystem>(*world);
}

FocusSystem* FocusSystem::Find() {
    World* world = World::Current();
    return world ? world->GetService<FocusSystem>() : nullptr;
}

void FocusSystem::Register(UIBehaviour* element) {
    if (std::find(elements_.begin(), elements_.end(), element) == elements_.end())
        elements_.push_back(element);
}

void FocusSystem::Unregister(UIBehaviour* element) {
    std::erase(elements_, element);
    if (focused_.Get() == element)
        Focus(nullptr);
}

UIBehaviour* FocusSystem::focused() const {
    return focused_.Get();
}

void FocusSystem::Focus(UIBehaviour* element) {
    UIBehaviour* old = focused_.Get();
    if (old == element) {
        return;
    }
    auto* oldFocusable = dynamic_cast<Focusable*>(old);
    if (oldFocusable && ringShown_ && oldFocusable->onFocusChanged)
        oldFocusable->onFocusChanged(false);
    focused_ = element;
    if (element) {
        if (ScrollRect* scroll = ScrolledOut(*element))
            scroll->ScrollIntoView(*element->rectTransform());
    }
    auto* focusable = dynamic_cast<Focusable*>(element);
    if (focusable && focusable->bringIntoView && !focusable->InSight())
        focusable->bringIntoView();
    if (focusable && ringShown_ && focusable->onFocusChanged)
        focusable->onFocusChanged(true);
}

void FocusSystem::SetRing(bool shown) {
    if (shown == ringShown_)
        return;
    ringShown_ = shown;
    chosen_ = chosen_ && shown;
    auto* focusable = dynamic_cast<Focusable*>(focused_.Get());
    if (focusable && focusable->onFocusChanged)
        focusable->onFocusChanged(shown);
}

bool FocusSystem::Reachable(const UIBehaviour* element) const {
    if (const auto* focusable = dynamic_cast<const Focusable*>(element))
        return focusable->CanFocusNow();
    const auto* button = dynamic_cast<const Button*>(element);
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable())
        return false;
    if (CanTapNow(*button))
        return true;
    // Out of sight in a scroll view, it is reachable while the scroll view is: focusing it
    // scrolls it into view.
    const ScrollRect* scroll = ScrolledOut(*button);
    return scroll && CanTapNow(*scroll, true);
}

std::vector<UIBehaviour*> FocusSystem::Reachable() const {
    std::vector<UIBehaviour*> reachable;
    for (UIBehaviour* element : elements_)
        if (Reachable(element))
            reachable.push_back(element);
    SortInReadingOrder(reachable);
    return reachable;
}

UIBehaviour* FocusSystem::FirstFocus(const std::vector<UIBehaviour*>& reachable) const {
    if (Button* main = ShortcutSystem::Current().Target(ShortcutKey::Submit);
        main && std::find(reachable.begin(), reachable.end(), main) != reachable.end())
        return main;
    // Tab stops of their own (a flag's layers) wait for Tab.
    for (UIBehaviour* element : reachable) {
        const auto* focusable = dynamic_cast<const Focusable*>(element);
        if (element->GetComponentInParent<NoAutoFocus>())
            continue;
        if (!focusable || focusable->tabOrder < 0)
            return element;
    }
    for (UIBehaviour* element : reachable)
        if (!element->GetComponentInParent<NoAutoFocus>())
            return element;
    return nullptr;
}

void FocusSystem::Move(Vector2 direction, const std::vector<UIBehaviour*>& reachable) {
    UIBehaviour* from = focused_.Get();
    if (!from) {
        // Nothing was focused by itself (only ads show): the player asks for the first control.
        if (!reachable.empty())
            Focus(reachable.front());
        return;
    }
    const Rect a = AreaOf(from);
    const bool horizontal = direction.x != 0;
    UIBehaviour* best = nullptr;
    float bestScore = 0;
    for (UIBehaviour* element : reachable) {
        if (element == from)
            continue;
        const Rect b = AreaOf(element);
        const Vector2 offset = b.center() - a.center();
        const float along = horizontal ? offset.x * direction.x : offset.y * direction.y;
        if (along < 1)
            continue;
        // Straight ahead beats a shorter way off to the side.
        const float gap = horizontal ? Gap(a.yMin(), a.yMax(), b.yMin(), b.yMax())
                                     : Gap(a.xMin(), a.xMax(), b.xMin(), b.xMax());
        const float across = std::fabs(horizontal ? offset.y : offset.x);
        const float score = along + 3 * gap + 0.25f * across;
        if (!best || score < bestScore) {
            best = element;
            bestScore = score;
        }
    }
    if (best)
        Focus(best);
}

void FocusSystem::Step(int by, const std::vector<UIBehaviour*>& reachable) {
    // A screen's own tab stops, while it shows any, else every reachable element.
    std::vector<UIBehaviour*> stops;
    for (UIBehaviour* element : reachable) {
        if (const auto* focusable = dynamic_cast<const Focusable*>(element);
            focusable && focusable->tabOrder >= 0)
            stops.push_back(element);
    }
    if (stops.empty()) {
        stops = reachable;
    } else {
        std::stable_sort(stops.begin(), stops.end(), [](UIBehaviour* a, UIBehaviour* b) {
            return static_cast<Focusable*>(a)->tabOrder < static_cast<Focusable*>(b)->tabOrder;
        });
    }
    if (stops.empty())
        return;
    const auto at = std::find(stops.begin(), stops.end(), focused_.Get());
    const int count = static_cast<int>(stops.size());
    int index = 0;
    if (at == stops.end()) {
        index = by > 0 ? 0 : count - 1;
    } else {
        index = ((static_cast<int>(at - stops.begin()) + by) % count + count) % count;
    }
    Focus(stops[static_cast<size_t>(index)]);
}

void FocusSystem::Press(UIBehaviour* element) {
    if (auto* button = dynamic_cast<Button*>(element)) {
        button->Press();
    } else if (auto* focusable = dynamic_cast<Focusable*>(element)) {
        focusable->onPress.Invoke();
    }
}

void FocusSystem::Process() {
    ++frame_;
    submitTaken_ = false;
    const InputSystem* input = InputSystem::Current();
    if (!input)
        return;
    if (input->pointerUsedThisFrame())
        SetRing(false);
    const bool keyed = input->keyPressedThisFrame();
    if (!keyed && !ringShown_)
        return;  // nothing to show or to keep up to date
    if (frame_ <= claimedUntil_) {
        // A play field has the keys: there is nothing to focus on it.
        SetRing(false);
        return;
    }
    const std::vector<UIBehaviour*> reachable = Reachable();
    UIBehaviour* current = focused_.Get();
    // Shown again after the pointer, the ring starts over from the screen's main button.
    const bool revealed = keyed && !ringShown_;
    // A ring the game placed (not the player) moves on to the main button once that arrives, so
    // a screen whose Next slides in after its other buttons still starts on Next.
    Button* main = ShortcutSystem::Current().Target(ShortcutKey::Submit);
    const bool mainArrived = !chosen_ && main && current != main &&
                             std::find(reachable.begin(), reachable.end(), main) != reachable.end();
    if (revealed || !current || mainArrived ||
        std::find(reachable.begin(), reachable.end(), current) == reachable.end()) {
        Focus(FirstFocus(reachable));
        current = focused_.Get();
        chosen_ = false;
    }
    if (!keyed)
        return;
    const bool wasShown = ringShown_;
    SetRing(true);
    if (Input::GetActionDown(Action::Press)) {
        // The first press shows where the focus is, unless it is the screen's main button.
        if (current &&
            (wasShown || current == ShortcutSystem::Current().Target(ShortcutKey::Submit)))
            Press(current);
        return;
    }
    if (Input::GetActionDown(Action::Submit) && !Input::GetKey(Key::Alt)) {
        // Until the player moves the focus, Enter stays the screen's default button.
        if (wasShown && chosen_ && current) {
            submitTaken_ = true;
            Press(current);
        }
        return;
    }
    if (!wasShown)
        return;  // the first move only shows where the focus is
    chosen_ = true;
    if (Input::GetActionDown(Action::Left))
        Move({-1, 0}, reachable);
    else if (Input::GetActionDown(Action::Right))
        Move({1, 0}, reachable);
    else if (Input::GetActionDown(Action::Up))
        Move({0, 1}, reachable);
    else if (Input::GetActionDown(Action::Down))
        Move({0, -1}, reachable);
    else if (Input::GetActionDown(Action::Next))
        Step(1, reachable);
    else if (Input::GetActionDown(Action::Previous))
        Step(-1, reachable);
}

void FocusSystem::Draw(Graphics& graphics) {
    if (!ringShown_)
        return;
    UIBehaviour* element = focused_.Get();
    if (!element || !element->isActiveAndEnabled())
        return;
    if (const auto* focusable = dynamic_cast<const Focusable*>(element);
        focusable && !focusable->drawsRing)
        return;
    // A bright band in a thin dark edge: seen over light and dark art alike.
    const float width = std::max(3.0f, std::round(static_cast<float>(graphics.height()) / 240));
    const float pad = width;
    // Kept on the screen: an element larger than it (an opened banner) still shows its ring.
    const Rect element_area = AreaOf(element);
    const float inset = 2 * width;
    const Rect area = Rect::MinMaxRect(
        std::max(element_area.xMin(), inset), std::max(element_area.yMin(), inset),
        std::min(element_area.xMax(), static_cast<float>(graphics.width()) - inset),
        std::min(element_area.yMax(), static_cast<float>(graphics.height()) - inset));
    // Rounded like the buttons it rings: a pill around a long button and a circle around a square
    // one (the game's buttons are pills and discs), softly rounded around anything else (tiles).
    const Rect inner{area.x - pad, area.y - pad, area.width + 2 * pad, area.height + 2 * pad};
    const float aspect = inner.width / std::max(1.0f, inner.height);
    const bool round = aspect >= 1.8f || aspect <= 1 / 1.8f || std::abs(aspect - 1) < 0.1f;
    const float radius = std::min(inner.width, inner.height) / (round ? 2 : 4) + width;
    const float edge = std::max(1.0f, width / 3);
    std::vector<Vertex>& vertices = ringVertices_;
    std::vector<int>& indices = ringIndices_;
    vertices.clear();
    indices.clear();
    AddRoundedBand(
        {inner.x - width, inner.y - width, inner.width + 2 * width, inner.height + 2 * width},
        radius, width, Color{1.0f, 0.78f, 0.05f, 1}, vertices, indices);
    AddRoundedBand({inner.x - width - edge, inner.y - width - edge,
                    inner.width + 2 * (width + edge), inner.height + 2 * (width + edge)},
                   radius + edge, edge, Color{0.1f, 0.1f, 0.15f, 0.8f}, vertices, indices);
    graphics.DrawGeometry(nullptr, vertices, indices);
}

}  // namespace engine::ui
