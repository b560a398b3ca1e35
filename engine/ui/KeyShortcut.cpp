#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"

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
    return isActiveAndEnabled() && target && CanPressNow(*target);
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

Button* ShortcutSystem::Target(ShortcutKey key) {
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
    return best;
}

std::vector<Button*> ShortcutSystem::NumberedTargets() {
    std::vector<Button*> targets;
    for (KeyShortcut* shortcut : shortcuts_) {
        // Counted while shown, pressable or not, so that a number keeps its button while
        // others are switched off (a tutorial's palette, an answered question).
        Button* button = shortcut->button();
        if (shortcut->key() == ShortcutKey::Numbered && shortcut->isActiveAndEnabled() && button &&
            CanTapNow(*button))
            targets.push_back(button);
    }
    // The same reading order as the focus ring's Tab.
    std::vector<UIBehaviour*> ordered(targets.begin(), targets.end());
    SortInReadingOrder(ordered);
    for (size_t i = 0; i < ordered.size(); ++i) targets[i] = static_cast<Button*>(ordered[i]);
    return targets;
}

bool ShortcutSystem::Press(ShortcutKey key) {
    Button* best = Target(key);
    if (!best) {
        return false;
    }
    best->Press();
    return true;
}

void ShortcutSystem::Process() {
    if (Input::GetActionDown(Action::Back)) {
        Press(ShortcutKey::Back);
    }
    // Alt+Enter is the window's (full screen), not the screen's; Enter on a focused element is
    // that element's.
    if (Input::GetActionDown(Action::Submit) && !Input::GetKey(Key::Alt) &&
        !(FocusSystem::Find() && FocusSystem::Find()->submitTaken())) {
        Press(ShortcutKey::Submit);
    }
    if (Input::GetActionDown(Action::Hint)) {
        Press(ShortcutKey::Hint);
    }
    // Start pauses a game, and elsewhere opens the menu (the settings).
    const bool pause = Input::GetActionDown(Action::Pause);
    if ((pause && !Press(ShortcutKey::Pause)) && Input::GetActionDown(Action::Menu)) {
        Press(ShortcutKey::Menu);
    }
    for (int digit = 0; digit < 9; ++digit) {
        if (!Input::GetActionDown(SelectAction(digit)))
            continue;
        const std::vector<Button*> targets = NumberedTargets();
        if (static_cast<size_t>(digit) < targets.size())
            targets[static_cast<size_t>(digit)]->Press();
    }
}

}  // namespace engine::ui
