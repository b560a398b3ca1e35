#pragma once
// Plays a parsed scenario against a running GameHost: each command acts like a player or a test
// harness would (taps land where the element is drawn and must hit it; expectations read the
// live objects, the saved store and the log) and the first failed expectation ends the run.
//
// Commands that only the game can carry out (a flag layer's pixel, the simulated services, the
// device clock) are handlers the game registers; a scenario that uses one nobody registered
// fails with a message that says so.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

class GameHost;
class GameObject;

struct StepOutcome {
    bool ok = true;
    std::string message;  // what was found, when not ok

    static StepOutcome Pass() { return {}; }
    static StepOutcome Fail(std::string message) { return {false, std::move(message)}; }
};

// A scenario PATH's names, split at "/" (empty names skipped).
std::vector<std::string_view> SplitPath(std::string_view path);

class ScenarioRunner {
public:
    using Handler = std::function<StepOutcome(const ScenarioCommand&, ScenarioRunner&)>;

    // Screenshots with a relative path are written under `outputFolder`.
    ScenarioRunner(GameHost& host, std::filesystem::path outputFolder);

    void SetHandler(std::string command, Handler handler);

    // Runs every command; 0 when all held, 1 at the first failure (reported on stderr).
    int Run(const std::vector<ScenarioCommand>& commands);

    // Helpers for handlers.
    GameHost& host() { return host_; }
    void RunSeconds(float seconds);
    // Presses at a point (window pixels, y-up), waits, and releases.
    void TapAt(Vector2 point, float holdSeconds = 0);
    // Taps `element` as `tap` does: at its centre (plus `offset`), and only when what the
    // interface hits there is the element or a child of it; `path` names it in a failure.
    StepOutcome TapElement(GameObject& element, const std::string& path, float holdSeconds = 0,
                           Vector2 offset = {});
    // The first object matching PATH (names joined by '/', each at any depth below the
    // previous), preferring active ones; null when there is none.
    static GameObject* FindPath(std::string_view path);

private:
    StepOutcome Execute(const ScenarioCommand& command);
    // The commands of ScenarioCommands.cpp: touches by finger, offset taps, numeric values,
    // absent keys and log lines that must not appear, keys, controller buttons and the focus.
    // Null when `command` is none of them.
    std::optional<StepOutcome> ExecuteMore(const ScenarioCommand& command);
    StepOutcome Tap(const std::string& path, float holdSeconds, Vector2 offset = {});
    StepOutcome ExpectValue(const std::string& path, const std::string& property, float value,
                            float tolerance);
    StepOutcome PressKey(const std::string& name, float holdSeconds);
    StepOutcome PressPad(const std::string& name);
    StepOutcome ExpectFocus(const std::string& path);
    StepOutcome TapWhereHit(const std::string& path);
    // Two fingers 240 pixels apart around `centre` (y-up) move apart by `pixels`.
    StepOutcome Pinch(float pixels, Vector2 centre);
    StepOutcome Expect(const std::string& path, bool shown);
    // Runs frames until Expect holds, for `seconds` at most; holds at once without a frame.
    StepOutcome WaitFor(const std::string& path, bool shown, float seconds);
    StepOutcome ExpectText(const std::string& path, const std::string& text);
    StepOutcome ExpectStore(const std::string& key, const std::string& value);
    StepOutcome ExpectJson(const std::string& key, const std::string& pointer,
                           const std::string& value);
    StepOutcome SetStore(const std::string& key, const std::string& value);
    Vector2 FromWindowPixels(float x, float y) const;

    GameHost& host_;
    std::filesystem::path outputFolder_;
    std::map<std::string, Handler, std::less<>> handlers_;
    LogCapture log_{false};
};

}  // namespace engine
