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
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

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
    } else {
        problem = "has no property '" + property +
                  "' (fill, alpha, scale, anchored-x, anchored-y, world-x, world-y, camera-size, "
                  "interactable)";
    }
    return std::nullopt;
}

}  // namespace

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
