#include "engine/app/ScenarioRunner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/app/GameHost.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// Empty parts are dropped, so "/Hud//Play/" gives Hud and Play, and "/" gives no names. The views
// point into `path`, whose text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            names.push_back(path.substr(start, end - start));
        // With no slash left, `end` is the size and `start` passes it, which ends the loop. For
        // "a/b", `start` goes 0, 2, 4 against a size of 3.
        start = end + 1;
    }
    return names;
}

namespace {

// Depth-first, in sibling order, below `from` (not `from` itself).
void CollectNamed(Transform* from, std::string_view name, std::vector<GameObject*>& found) {
    for (Transform* child : from->children()) {
        if (child->gameObject()->GetName() == name)
            found.push_back(child->gameObject());
        // A match is searched below as well, so an object nested in another of the same name is
        // listed too, after the outer one.
        CollectNamed(child, name, found);
    }
}

// The active scene comes first, which gives its objects precedence in FindPath. The keep-alive
// scene is added only when it is a different one, or its objects would be listed twice.
std::vector<Scene*> LoadedScenes() {
    std::vector<Scene*> scenes;
    if (Scene* active = SceneManager::GetActiveScene())
        scenes.push_back(active);
    if (Scene* keep = SceneManager::keepAliveScene();
        keep && keep != SceneManager::GetActiveScene())
        scenes.push_back(keep);
    return scenes;
}

// Lets a hit on a button's label or icon count as a hit on the button: the walk goes from the
// object hit up through its parents.
bool IsDescendantOrSelf(const GameObject* object, const GameObject* ancestor) {
    for (Transform* at = object->transform(); at; at = at->parent())
        if (at->gameObject() == ancestor)
            return true;
    return false;
}

// The whole text must be a number that fits: "12px", "+5" and 3000000000 are refused. `out` may
// have been written even when the result is false ("12px" leaves 12), so read it only after true.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Also takes exponents and the words "inf" and "nan", which from_chars reads as floats.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Whether `key` holds on disk what it holds in memory: expectations about the saved state are
// about the file, which a data folder that cannot be written leaves behind. Empty when it does.
std::string UnsavedProblem(KeyValueStore& store, const std::string& key) {
    if (store.file().empty())
        return {};  // a store in memory only has nothing to compare
    store.Save();   // what the end of this frame would write
    const FileContents disk = LocalFileSystem()->Read(store.file());
    if (disk.state != FileContents::State::Read)
        return key + " is not saved: " +
               (disk.error.empty() ? store.file().string() + " does not exist" : disk.error);
    const nlohmann::json saved = ParseJsonText(disk.text);
    const nlohmann::json live = ParseJsonText(store.ToText());
    if (!saved.is_object() || !saved.contains(key))
        return key + " is not saved in " + store.file().string();
    if (saved[key] != live[key])
        return key + " is not saved: " + store.file().string() + " holds " + saved[key].dump();
    return {};
}

// For messages only: the quotes are already gone, so `tap "Play now"` prints as tap Play now.
std::string Describe(const ScenarioCommand& command) {
    std::string text = command.name;
    for (const std::string& arg : command.args) text += " " + arg;
    return text;
}

}  // namespace

// The host is kept by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(GameHost& host, std::filesystem::path outputFolder)
    : host_(host), outputFolder_(std::move(outputFolder)) {}

// A second handler for the same name replaces the first. Execute looks here last, so a handler
// named like a built-in command is never called.
void ScenarioRunner::SetHandler(std::string command, Handler handler) {
    handlers_[std::move(command)] = std::move(handler);
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& command : commands) {
        // Asked before each command, so a stop request keeps the next one from starting. Signal 2
        // returns 130, which keeps a stopped run apart from a failed one, which returns 1.
        if (const int signal = GameHost::StopSignal(); signal != 0) {
            std::cerr << "scenario stopped before line " << command.line << " by signal " << signal
                      << "\n";
            return 128 + signal;
        }
        const StepOutcome outcome = Execute(command);
        if (!outcome.ok) {
            std::cerr << "scenario failed at line " << command.line << ": " << Describe(command)
                      << "\n  " << outcome.message << "\n";
            return 1;
        }
    }
    std::cerr << "scenario passed: " << commands.size() << " commands\n";
    return 0;
}

void ScenarioRunner::RunSeconds(float seconds) {
    // In doubles and held within int: a handler may ask for any number of seconds.
    const double frames =
        std::round(static_cast<double>(seconds) / GameHost::kHeadlessFrameSeconds);
    // The negated test catches NaN along with everything under one frame, so even `wait 0`
    // advances the game once. The upper bound comes before the cast because converting a double
    // beyond int is undefined. With frames of 1/60 second, 0.5 seconds would be 30 frames.
    host_.RunFrames(!(frames >= 1) ? 1 : frames >= INT_MAX ? INT_MAX : static_cast<int>(frames));
}

// Does not check what lies under the point; Tap and TapWhereHit do that first. Press and release
// fall in different frames, so the game sees the pointer held for at least one. Any positive hold
// adds one frame or more.
void ScenarioRunner::TapAt(Vector2 point, float holdSeconds) {
    InputSystem* input = InputSystem::Current();
    input->InjectPointerMove(point);
    input->InjectPointerDown(point);
    host_.RunFrame();
    if (holdSeconds > 0)
        RunSeconds(holdSeconds);
    input->InjectPointerUp(point);
    host_.RunFrame();
}

// Keeps every object that matches so far and narrows the set name by name, so for "Menu/Play" a
// first Menu without a Play does not hide a second one that has it. Nested matches can list an
// object twice, which is harmless as only one is returned.
GameObject* ScenarioRunner::FindPath(std::string_view path) {
    const std::vector<std::string_view> names = SplitPath(path);
    if (names.empty())
        return nullptr;
    std::vector<GameObject*> candidates;
    for (Scene* scene : LoadedScenes()) {
        for (Transform* root : scene->GetRootTransforms()) {
            // CollectNamed looks only below its start, so the root's own name is tested here.
            if (root->gameObject()->GetName() == names.front())
                candidates.push_back(root->gameObject());
            CollectNamed(root, names.front(), candidates);
        }
    }
    for (size_t i = 1; i < names.size() && !candidates.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* from : candidates) CollectNamed(from->transform(), names[i], next);
        candidates = std::move(next);
    }
    // An active match wins over a hidden one found earlier. The fallback to an inactive object is
    // what lets `expect` confirm that something is hidden, and it is why the tap methods must test
    // activeInHierarchy themselves.
    for (GameObject* candidate : candidates)
        if (candidate->activeInHierarchy())
            return candidate;
    return candidates.empty() ? nullptr : candidates.front();
}

// In a window 720 high, y 100 from the top becomes 620 from the bottom.
Vector2 ScenarioRunner::FromWindowPixels(float x, float y) const {
    return {x, static_cast<float>(host_.renderer().height()) - y};
}

StepOutcome ScenarioRunner::Execute(const ScenarioCommand& c) {
    if (std::optional<StepOutcome> more = ExecuteMore(c))
        return *more;
    const std::string& name = c.name;
    if (name == "wait") {
        RunSeconds(c.Number(0));
        return StepOutcome::Pass();
    }
    if (name == "tap")
        return Tap(c.args[0], 0);
    if (name == "hold")
        return Tap(c.args[0], c.Number(1));
    if (name == "press" || name == "drag" || name == "release") {
        const Vector2 point = FromWindowPixels(c.Number(0), c.Number(1));
        InputSystem* input = InputSystem::Current();
        input->InjectPointerMove(point);
        if (name == "press")
            input->InjectPointerDown(point);
        if (name == "release")
            input->InjectPointerUp(point);
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    if (name == "pinch") {
        const Vector2 centre = c.args.size() == 3 ? FromWindowPixels(c.Number(1), c.Number(2))
                                                  : Vector2{host_.renderer().width() / 2.0f,
                                                            host_.renderer().height() / 2.0f};
        return Pinch(c.Number(0), centre);
    }
    if (name == "wheel") {
        InputSystem* input = InputSystem::Current();
        input->InjectPointerMove(FromWindowPixels(c.Number(1), c.Number(2)));
        input->InjectWheel({0, c.Number(0)});
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    if (name == "focus") {
        InputSystem* input = InputSystem::Current();
        if (c.args[0] == "minimised") {
            input->InjectMinimised(true);
        } else if (c.args[0] == "on" && input->minimised()) {
            input->InjectMinimised(false);
        } else {
            input->InjectFocus(c.args[0] == "on");
        }
        host_.RunFrame();
        return StepOutcome::Pass();
    }
    if (name == "quit") {
        // What the game does as the player closes its window; the expectations that follow read
        // what it kept.
        Application::NotifyQuitting();
        return StepOutcome::Pass();
    }
    if (name == "tap-layer")
        return TapWhereHit("Layer" + c.args[0]);
    if (name == "expect")
        return Expect(c.args[0], c.args[1] == "shown");
    if (name == "expect-text")
        return ExpectText(c.args[0], c.args[1]);
    if (name == "expect-store")
        return ExpectStore(c.args[0], c.args[1]);
    if (name == "expect-json")
        return ExpectJson(c.args[0], c.args[1], c.args[2]);
    if (name == "expect-log") {
        if (log_.Contains(c.args[0]))
            return StepOutcome::Pass();
        return StepOutcome::Fail("no log line contains \"" + c.args[0] + "\"");
    }
    if (name == "set-store")
        return SetStore(c.args[0], c.args[1]);
    if (name == "screenshot") {
        std::filesystem::path file = c.args[0];
        if (file.is_relative())
            file = outputFolder_ / file;
        std::error_code error;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), error);
        if (!host_.Screenshot(file.string()))
            return StepOutcome::Fail("could not write " + file.string());
        return StepOutcome::Pass();
    }
    if (name == "log") {
        Log::Info("scenario: {}", c.args[0]);
        return StepOutcome::Pass();
    }
    if (const auto handler = handlers_.find(name); handler != handlers_.end())
        return handler->second(c, *this);
    return StepOutcome::Fail("'" + name + "' is not available in this build of the game");
}

StepOutcome ScenarioRunner::Tap(const std::string& path, float holdSeconds, Vector2 offset) {
    GameObject* target = FindPath(path);
    if (!target)
        return StepOutcome::Fail("no element at " + path);
    return TapElement(*target, path, holdSeconds, offset);
}

StepOutcome ScenarioRunner::TapElement(GameObject& element, const std::string& path,
                                       float holdSeconds, Vector2 offset) {
    GameObject* target = &element;
    if (!target->activeInHierarchy())
        return StepOutcome::Fail(path + " is not active");
    RectTransform* rect = target->rectTransform();
    if (!rect)
        return StepOutcome::Fail(path + " is not an interface element");
    const Rect area = rect->worldRect();
    const Vector2 centre = area.center() + offset;
    const char* where = offset == Vector2{} ? "the centre" : "the offset from the centre";
    const std::vector<ui::RaycastResult> hits = ui::EventSystem::Current().RaycastAll(centre);
    if (hits.empty())
        return StepOutcome::Fail("nothing of the interface is under " + std::string(where) +
                                 " of " + path);
    if (!IsDescendantOrSelf(hits.front().gameObject, target))
        return StepOutcome::Fail("the tap at " + std::string(where) + " of " + path + " lands on " +
                                 hits.front().gameObject->GetName());
    TapAt(centre, holdSeconds);
    return StepOutcome::Pass();
}

// Unlike Tap, which fails when its one point is covered, this tries up to 625 points and taps the
// first that reaches the target.
StepOutcome ScenarioRunner::TapWhereHit(const std::string& path) {
    GameObject* target = FindPath(path);
    if (!target || !target->activeInHierarchy())
        return StepOutcome::Fail("no active element at " + path);
    RectTransform* rect = target->rectTransform();
    if (!rect)
        return StepOutcome::Fail(path + " is not an interface element");
    // A layer may be any shape and partly covered: look for a point, centre first, then on a
    // widening grid, where the interface's topmost hit is the element itself.
    const Rect area = rect->worldRect();
    // Grid steps across the width and height: a layer 240 wide is probed every 10 pixels. Ring 0
    // is the centre and ring 12 lies on the edges, as 0.5 + 12/24 is 1.
    constexpr int kGrid = 24;
    std::vector<ui::RaycastResult> hits;
    for (int ring = 0; ring <= kGrid / 2; ++ring) {
        for (int gy = -ring; gy <= ring; ++gy) {
            for (int gx = -ring; gx <= ring; ++gx) {
                // Only the border of the square is new; its inside was tried by smaller rings.
                // Ring 2 keeps 16 of its 25 points.
                if (std::max(std::abs(gx), std::abs(gy)) != ring)
                    continue;
                const Vector2 point{area.x + area.width * (0.5f + static_cast<float>(gx) / kGrid),
                                    area.y + area.height * (0.5f + static_cast<float>(gy) / kGrid)};
                ui::EventSystem::Current().RaycastAll(point, hits);
                if (!hits.empty() && IsDescendantOrSelf(hits.front().gameObject, target)) {
                    TapAt(point);
                    return StepOutcome::Pass();
                }
            }
        }
    }
    return StepOutcome::Fail("no point of " + path + " receives a tap");
}

StepOutcome ScenarioRunner::Pinch(float pixels, Vector2 centre) {
    InputSystem* input = InputSystem::Current();
    const float start = 120;
    input->InjectTouchBegin(0, centre - Vector2{start, 0});
    input->InjectTouchBegin(1, centre + Vector2{start, 0});
    host_.RunFrame();
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        const float half = std::max(4.0f, start + pixels / 2 * step / kSteps);
        input->InjectTouchMove(0, centre - Vector2{half, 0});
        input->InjectTouchMove(1, centre + Vector2{half, 0});
        host_.RunFrame();
    }
    const float end = std::max(4.0f, start + pixels / 2);
    input->InjectTouchEnd(0, centre - Vector2{end, 0});
    input->InjectTouchEnd(1, centre + Vector2{end, 0});
    host_.RunFrame();
    return StepOutcome::Pass();
}

// A path that matches nothing fails for `hidden` as well as for `shown`, so a misspelt name cannot
// pass as hidden.
StepOutcome ScenarioRunner::Expect(const std::string& path, bool shown) {
    GameObject* target = FindPath(path);
    if (!target)
        return StepOutcome::Fail("no element at " + path);
    // A view is shown exactly when its canvas is on; anything else when it is active.
    bool isShown = target->activeInHierarchy();
    if (auto* canvas = target->GetComponent<ui::Canvas>())
        isShown = isShown && canvas->enabled();
    if (isShown == shown)
        return StepOutcome::Pass();
    return StepOutcome::Fail(path + std::string(" is ") + (isShown ? "shown" : "hidden"));
}

StepOutcome ScenarioRunner::ExpectText(const std::string& path, const std::string& text) {
    GameObject* target = FindPath(path);
    if (!target)
        return StepOutcome::Fail("no element at " + path);
    // The text is looked for through the target's children, so a path can name a button rather
    // than its label. The comparison below is exact, including case and spaces.
    auto* label = target->GetComponentInChildren<ui::Text>(true);
    if (!label)
        return StepOutcome::Fail(path + " shows no text");
    if (label->text() == text)
        return StepOutcome::Pass();
    return StepOutcome::Fail(path + " shows \"" + label->text() + "\"");
}

// Tries the stored value as text, then as an integer, then as a float, because the script does not
// say which kind it expects.
StepOutcome ScenarioRunner::ExpectStore(const std::string& key, const std::string& value) {
    KeyValueStore& store = Prefs::Store();
    if (!store.HasKey(key))
        return StepOutcome::Fail("the store has no key " + key);
    if (std::string problem = UnsavedProblem(store, key); !problem.empty())
        return StepOutcome::Fail(problem);
    int asInt = 0;
    float asFloat = 0;
    // The odd default marks a key that holds no text; getting it back sends the check on to the
    // numbers. Stored text is settled here, so the text "5" matches an expected 5 without being
    // parsed.
    const std::string stored = store.GetString(key, "\x01");
    if (stored != "\x01") {
        if (stored == value)
            return StepOutcome::Pass();
        return StepOutcome::Fail(key + " holds \"" + stored + "\"");
    }
    // Expecting 7 asks with 8 as the default, so a key that yields no integer comes back as 8 and
    // does not match.
    if (ParseInt(value, asInt) && store.GetInt(key, asInt + 1) == asInt)
        return StepOutcome::Pass();
    // Whole numbers that failed above get a second try as floats. The margin is absolute: for 0.3,
    // a stored 0.30005 passes and 0.3002 does not.
    if (ParseFloat(value, asFloat) && std::fabs(store.GetFloat(key, asFloat + 1) - asFloat) < 1e-4f)
        return StepOutcome::Pass();
    return StepOutcome::Fail(key + " holds " + store.ToText());
}

StepOutcome ScenarioRunner::ExpectJson(const std::string& key, const std::string& pointer,
                                       const std::string& value) {
    if (!Prefs::HasKey(key))
        return StepOutcome::Fail("the store has no key " + key);
    if (std::string problem = UnsavedProblem(Prefs::Store(), key); !problem.empty())
        return StepOutcome::Fail(problem);
    const std::string text = Prefs::GetString(key);
    const nlohmann::json document = ParseJsonText(text);
    if (document.is_discarded())
        return StepOutcome::Fail(key + " is not JSON: " + text);
    nlohmann::json::json_pointer where;
    try {
        where = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        return StepOutcome::Fail("'" + pointer + "' is not a JSON pointer");
    }
    // A pointer can still be wrong for this document (an array index too large for any array).
    const nlohmann::json* found = nullptr;
    try {
        if (document.contains(where))
            found = &document.at(where);
    } catch (const nlohmann::json::exception& problem) {
        return StepOutcome::Fail("'" + pointer + "' cannot point into " + key + ": " +
                                 problem.what());
    }
    if (!found)
        return StepOutcome::Fail(key + " has nothing at " + pointer + ": " + text);
    // The expected value is JSON when it reads as JSON (numbers, true, "quoted"), else plain text.
    nlohmann::json expected = ParseJsonText(value);
    if (expected.is_discarded())
        expected = value;
    if (*found == expected)
        return StepOutcome::Pass();
    return StepOutcome::Fail(key + " has " + found->dump() + " at " + pointer);
}

StepOutcome ScenarioRunner::SetStore(const std::string& key, const std::string& value) {
    // Whole numbers are stored as integers, other numbers as floats, anything else as text.
    int asInt = 0;
    float asFloat = 0;
    // The order matters, since every integer also parses as a float. "5" is stored as an integer,
    // "5.0" as a float, 3000000000 as a float because it exceeds int, and "5 lives" as text.
    if (ParseInt(value, asInt))
        Prefs::SetInt(key, asInt);
    else if (ParseFloat(value, asFloat))
        Prefs::SetFloat(key, asFloat);
    else
        Prefs::SetString(key, value);
    return StepOutcome::Pass();
}

}  // namespace engine
