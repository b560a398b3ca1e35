// The scenario commands that read numbers off the live objects and drive single fingers: kept
// apart from the runner's core so that each group of commands reads on its own.

#include <fmt/format.h>
#include <cmath>

#include "engine/app/GameHost.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kDefaultTolerance = 0.01f;
constexpr float kDefaultWaitForSeconds = 30;

// The number PROPERTY names on `object`, or nullopt with a message in `problem`.
std::optional<float> ReadProperty(GameObject& object, const std::string& property,
                                  std::string& problem) {
    if (property == "fill") {
        if (auto* image = object.GetComponent<ui::Image>())
            return image->fillAmount();
        problem = "has no image";
    } else if (property == "alpha") {
        // A fade group when there is one, else the element's own colour.
        if (auto* group = object.GetComponent<ui::CanvasGroup>())
            return group->alpha();
        if (auto* graphic = object.GetComponent<ui::Graphic>())
            return graphic->color().a;
        problem = "has neither a fade group nor a graphic";
    } else if (property == "scale") {
        return object.transform()->localScale().x;
    } else if (property == "anchored-x" || property == "anchored-y") {
        if (RectTransform* rect = object.rectTransform())
            return property == "anchored-x" ? rect->anchoredPosition().x
                                            : rect->anchoredPosition().y;
        problem = "is not an interface element";
    } else if (property == "world-x" || property == "world-y") {
        const Vector3 at = object.transform()->position();
        return property == "world-x" ? at.x : at.y;
    } else if (property == "camera-size") {
        if (auto* camera = object.GetComponent<Camera>())
            return camera->orthographicSize();
        problem = "has no camera";
    } else if (property == "interactable") {
        if (auto* button = object.GetComponent<ui::Button>())
            return button->IsInteractable() ? 1.0f : 0.0f;
        problem = "has no button";
    } else if (property == "font-size") {
        // The size it was last drawn at, best fit applied.
        if (auto* text = object.GetComponent<ui::Text>())
            return static_cast<float>(text->appliedFontSize());
        problem = "has no text";
    } else {
        problem = "has no property '" + property +
                  "' (fill, alpha, scale, anchored-x, anchored-y, world-x, world-y, camera-size, "
                  "interactable, font-size)";
    }
    return std::nullopt;
}

struct KeyName {
    std::string_view name;
    Key key;
    Key modifier = Key::Count;  // held around the key; Count: none
};

constexpr KeyName kKeyNames[] = {
    {"escape", Key::Escape},
    {"enter", Key::Enter},
    {"alt+enter", Key::Enter, Key::Alt},
    {"f11", Key::F11},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"tab", Key::Tab},
    {"shift+tab", Key::Tab, Key::Shift},
    {"space", Key::Space},
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {"h", Key::H},
    {"p", Key::P},
    {"+", Key::Plus},
    {"-", Key::Minus},
};

struct PadName {
    std::string_view name;
    PadButton button;
};

constexpr PadName kPadNames[] = {
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"x", PadButton::X},
    {"y", PadButton::Y},
    {"start", PadButton::Start},
    {"back", PadButton::Back},
    {"dpad-up", PadButton::DpadUp},
    {"dpad-down", PadButton::DpadDown},
    {"dpad-left", PadButton::DpadLeft},
    {"dpad-right", PadButton::DpadRight},
    {"leftshoulder", PadButton::LeftShoulder},
    {"rightshoulder", PadButton::RightShoulder},
};

// Whether `object` is what PATH names: its own name last, the others above it in that order.
bool MatchesPath(const GameObject& object, std::string_view path) {
    std::vector<std::string_view> names = SplitPath(path);
    if (names.empty() || object.GetName() != names.back())
        return false;
    names.pop_back();
    for (Transform* at = object.transform()->parent(); at && !names.empty(); at = at->parent())
        if (at->gameObject()->GetName() == names.back())
            names.pop_back();
    return names.empty();
}

std::string FullPath(const GameObject& object) {
    std::string path = object.GetName();
    for (Transform* at = object.transform()->parent(); at; at = at->parent())
        path = at->gameObject()->GetName() + "/" + path;
    return path;
}

}  // namespace

StepOutcome ScenarioRunner::PressKey(const std::string& name, float holdSeconds) {
    InputSystem* input = InputSystem::Current();
    for (const KeyName& entry : kKeyNames) {
        if (entry.name != name)
            continue;
        if (entry.modifier != Key::Count)
            input->InjectKeyDown(entry.modifier);
        input->InjectKeyDown(entry.key);
        host_.RunFrame();
        if (holdSeconds > 0)
            RunSeconds(holdSeconds);
        input->InjectKeyUp(entry.key);
        if (entry.modifier != Key::Count)
            input->InjectKeyUp(entry.modifier);
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    return StepOutcome::Fail("there is no key " + name);
}

StepOutcome ScenarioRunner::PressPad(const std::string& name) {
    InputSystem* input = InputSystem::Current();
    for (const PadName& entry : kPadNames) {
        if (entry.name != name)
            continue;
        input->InjectPadDown(entry.button);
        host_.RunFrame();
        input->InjectPadUp(entry.button);
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    return StepOutcome::Fail("there is no controller button " + name);
}

StepOutcome ScenarioRunner::ExpectFocus(const std::string& path) {
    const ui::FocusSystem* focus = ui::FocusSystem::Find();
    const ui::UIBehaviour* element = focus && focus->ringShown() ? focus->focused() : nullptr;
    if (path == "none") {
        if (!element)
            return StepOutcome::Pass();
        return StepOutcome::Fail("the focus ring is on " + FullPath(*element->gameObject()));
    }
    if (!element)
        return StepOutcome::Fail("the focus ring is hidden");
    if (MatchesPath(*element->gameObject(), path))
        return StepOutcome::Pass();
    return StepOutcome::Fail("the focus ring is on " + FullPath(*element->gameObject()));
}

std::optional<StepOutcome> ScenarioRunner::ExecuteMore(const ScenarioCommand& c) {
    const std::string& name = c.name;
    if (name == "tap" && c.args.size() == 3) {
        // Window pixels, right and down, as `press` reads them.
        return Tap(c.args[0], 0, {c.Number(1), -c.Number(2)});
    }
    if (name == "touch-down" || name == "touch-move" || name == "touch-up") {
        const int finger = static_cast<int>(c.Number(0));
        const Vector2 point = FromWindowPixels(c.Number(1), c.Number(2));
        InputSystem* input = InputSystem::Current();
        if (name == "touch-down")
            input->InjectTouchBegin(finger, point);
        if (name == "touch-move")
            input->InjectTouchMove(finger, point);
        if (name == "touch-up")
            input->InjectTouchEnd(finger, point);
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    if (name == "wait-for")
        return WaitFor(c.args[0], c.args[1] == "shown",
                       c.args.size() > 2 ? c.Number(2) : kDefaultWaitForSeconds);
    if (name == "key")
        return PressKey(c.args[0], c.args.size() > 1 ? c.Number(1) : 0);
    if (name == "pad")
        return PressPad(c.args[0]);
    if (name == "expect-focus")
        return ExpectFocus(c.args[0]);
    if (name == "expect-value") {
        return ExpectValue(c.args[0], c.args[1], c.Number(2),
                           c.args.size() > 3 ? c.Number(3) : kDefaultTolerance);
    }
    if (name == "expect-store-absent") {
        if (!Prefs::HasKey(c.args[0]))
            return StepOutcome::Pass();
        return StepOutcome::Fail("the store holds " + c.args[0]);
    }
    if (name == "expect-no-log") {
        if (!log_.Contains(c.args[0]))
            return StepOutcome::Pass();
        return StepOutcome::Fail("a log line contains \"" + c.args[0] + "\"");
    }
    return std::nullopt;
}

StepOutcome ScenarioRunner::ExpectValue(const std::string& path, const std::string& property,
                                        float value, float tolerance) {
    GameObject* target = FindPath(path);
    if (!target)
        return StepOutcome::Fail("no element at " + path);
    std::string problem;
    const std::optional<float> found = ReadProperty(*target, property, problem);
    if (!found)
        return StepOutcome::Fail(path + " " + problem);
    // The bound itself passes. A NaN makes the comparison false and so fails at any tolerance.
    if (std::fabs(*found - value) <= tolerance)
        return StepOutcome::Pass();
    return StepOutcome::Fail(fmt::format("{} has {} {}", path, property, *found));
}

StepOutcome ScenarioRunner::WaitFor(const std::string& path, bool shown, float seconds) {
    const double frames =
        std::round(static_cast<double>(seconds) / GameHost::kHeadlessFrameSeconds);
    for (double frame = 0;; ++frame) {
        StepOutcome outcome = Expect(path, shown);
        if (outcome.ok)
            return outcome;
        if (frame >= frames)
            return StepOutcome::Fail(outcome.message + fmt::format(" after {} s", seconds));
        host_.RunFrame();
    }
}

}  // namespace engine
