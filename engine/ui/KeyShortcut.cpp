#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// The canvas the object is drawn and ray-cast with.
Canvas* SortingCanvas(GameObject* object) {
    for (Transform* at = object->transform(); at; at = at->parent()) {
        if (auto* canvas = at->gameObject()->GetComponent<Canvas>();
            canvas && canvas->sortsOnItsOwn()) {
            return canvas;
        }
    }
    return nullptr;
}

// Where the canvas lies among those shown, bottom first; -1 when it is not shown.
int CanvasRank(const Canvas* canvas) {
    const std::span<Canvas* const> sorted = CanvasSystem::Current().SortedCanvases();
    const auto found = std::find(sorted.begin(), sorted.end(), canvas);
    return found == sorted.end() ? -1 : static_cast<int>(found - sorted.begin());
}

}  // namespace

Button* KeyShortcut::button() const {
    if (Button* set = button_.Get()) {
        return set;
    }
    return GetComponent<Button>();
}

bool KeyShortcut::CanPress() const {
    Button* target = button();
    if (!isActiveAndEnabled() || !target || !target->isActiveAndEnabled() ||
        !target->IsInteractable()) {
        return false;
    }
    Canvas* canvas = SortingCanvas(target->gameObject());
    if (!canvas || !canvas->isShown()) {
        return false;
    }
    // Covered by another canvas (a popup over the screen), the button is out of reach; its own
    // canvas's elements over it (a panel over a backdrop) are the button's own screen.
    const Rect area = target->rectTransform()->worldRect();
    const std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll(area.center());
    return !hits.empty() && hits.front().canvas == canvas;
}

bool KeyShortcut::Press(ShortcutKey key) {
    return ShortcutSystem::Current().Press(key);
}

void KeyShortcut::OnEnable() {
    ShortcutSystem::Current().Register(this);
}

void KeyShortcut::OnDisable() {
    World* world = World::Current();
    if (ShortcutSystem* system = world ? world->GetService<ShortcutSystem>() : nullptr) {
        system->Unregister(this);
    }
}

ShortcutSystem::ShortcutSystem(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::EarlyUpdate, kPriority, [this] { Process(); });
}

ShortcutSystem::~ShortcutSystem() {
    world_.RemoveHook(hook_);
}

ShortcutSystem& ShortcutSystem::Current() {
    World* world = World::Current();
    if (auto* system = world->GetService<ShortcutSystem>()) {
        return *system;
    }
    return *world->EmplaceService<ShortcutSystem>(*world);
}

void ShortcutSystem::Register(KeyShortcut* shortcut) {
    if (std::find(shortcuts_.begin(), shortcuts_.end(), shortcut) == shortcuts_.end()) {
        shortcuts_.push_back(shortcut);
    }
}

void ShortcutSystem::Unregister(KeyShortcut* shortcut) {
    shortcuts_.erase(std::remove(shortcuts_.begin(), shortcuts_.end(), shortcut), shortcuts_.end());
}

bool ShortcutSystem::Press(ShortcutKey key) {
    Button* best = nullptr;
    int bestRank = -1;
    for (KeyShortcut* shortcut : shortcuts_) {
        if (shortcut->key() != key || !shortcut->CanPress()) {
            continue;
        }
        Button* target = shortcut->button();
        const int rank = CanvasRank(SortingCanvas(target->gameObject()));
        if (rank > bestRank) {
            best = target;
            bestRank = rank;
        }
    }
    if (!best) {
        return false;
    }
    best->Press();
    return true;
}

void ShortcutSystem::Process() {
    if (Input::GetKeyDown(Key::Escape)) {
        Press(ShortcutKey::Back);
    }
    // Alt+Enter is the window's (full screen), not the screen's.
    if (Input::GetKeyDown(Key::Enter) && !Input::GetKey(Key::Alt)) {
        Press(ShortcutKey::Submit);
    }
}

}  // namespace engine::ui
