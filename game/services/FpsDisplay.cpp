#include "game/services/FpsDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyState.h"
#include "engine/ui/DebugText.h"
#include "engine/ui/Screen.h"

namespace game {

namespace {

using engine::ProfilerCategory;
using engine::ProfilerRecorder;

constexpr long long kMegabyte = 1048576;

// The overlay's text with a dark copy a little below and to the right of it, so that it reads
// over light and dark screens alike.
void DrawWithShadow(const engine::Rect& area, const std::string& text,
                    const engine::ui::DebugTextStyle& style) {
    const float offset = std::max(1.0f, std::round(static_cast<float>(style.fontSize) / 16.0f));
    engine::ui::DebugTextStyle shadow = style;
    shadow.color = engine::Color{0, 0, 0, 0.75f * style.color.a};
    engine::ui::DebugText::Draw({area.x + offset, area.y - offset, area.width, area.height}, text,
                                shadow);
    engine::ui::DebugText::Draw(area, text, style);
}

// "1,234,567": the count with thousands separators.
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string FpsDisplay::Text() const {
    if (engine::Time::timeScale() == 0.0f)
        return "Pause";
    const float seconds = deltaTime > 0 ? deltaTime : 1e-6f;
    return fmt::format("{:.1f} ms / {:.0f} fps)", seconds * 1000.0f, 1.0f / seconds);
}

void FpsDisplay::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FpsDisplay::LateUpdate() {
    const int w = engine::ui::Screen::width(), h = engine::ui::Screen::height();
    DrawWithShadow(
        {0, 0, static_cast<float>(w), static_cast<float>(h)}, Text(),
        {.fontSize = 2 * h / 100, .color = color, .alignment = engine::ui::TextAnchor::UpperRight});
}

void RenderStatsScript::OnEnable() {
    auto start = [](bool on, ProfilerRecorder& recorder, ProfilerCategory category,
                    const char* counter, int capacity = 1) {
        if (on) {
            recorder = ProfilerRecorder::StartNew(category, counter, capacity);
        }
    };
    start(setPassCall, setPassCallsRecorder, ProfilerCategory::Render, "SetPass Calls Count");
    start(drawCall, drawCallsRecorder, ProfilerCategory::Render, "Draw Calls Count");
    start(vertices, verticesRecorder, ProfilerCategory::Render, "Vertices Count");
    start(triangles, trianglesRecorder, ProfilerCategory::Render, "Triangles Count");
    start(memory, systemMemoryRecorder, ProfilerCategory::Memory, "System Used Memory");
    start(GC, gcMemoryRecorder, ProfilerCategory::Memory, "GC Reserved Memory");
    start(mainThread, mainThreadTimeRecorder, ProfilerCategory::Internal, "Main Thread", 15);
    start(isShowAOA, canshowAOA, ProfilerCategory::Internal, "Can Show aoa");
}

void RenderStatsScript::OnDisable() {
    const std::pair<bool, ProfilerRecorder*> recorders[] = {
        {setPassCall, &setPassCallsRecorder},  {drawCall, &drawCallsRecorder},
        {vertices, &verticesRecorder},         {triangles, &trianglesRecorder},
        {memory, &systemMemoryRecorder},       {GC, &gcMemoryRecorder},
        {mainThread, &mainThreadTimeRecorder}, {isShowAOA, &canshowAOA},
    };
    for (const auto& [on, recorder] : recorders) {
        if (on) {
            recorder->Dispose();
        }
    }
}

void RenderStatsScript::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * FpsDisplay::kSmoothing;
    BuildText();
}

void RenderStatsScript::BuildText() {
    const float seconds = deltaTime > 0 ? deltaTime : 1e-6f;
    std::string text;
    text.reserve(500);
    fmt::format_to(std::back_inserter(text), "Frame Time: {:.1f} ms\nFPS: {:.0f}",
                   seconds * 1000.0f, 1.0f / seconds);
    auto line = [&text](bool on, const ProfilerRecorder& recorder, auto format) {
        if (on && recorder.Valid())
            text += "\n" + format(recorder.LastValue());
    };
    line(setPassCall, setPassCallsRecorder,
         [](long long v) { return fmt::format("SetPass Calls: {}", v); });
    line(drawCall, drawCallsRecorder, [](long long v) { return fmt::format("Draw Calls: {}", v); });
    line(vertices, verticesRecorder, [](long long v) { return "Vertices: " + Grouped(v) + " K"; });
    line(triangles, trianglesRecorder,
         [](long long v) { return "Triangles: " + Grouped(v) + " K"; });
    line(memory, systemMemoryRecorder,
         [](long long v) { return fmt::format("System Memory: {} MB", v / kMegabyte); });
    line(GC, gcMemoryRecorder,
         [](long long v) { return fmt::format("GC Memory: {} MB", v / kMegabyte); });
    statsText = std::move(text);
}

void RenderStatsScript::LateUpdate() {
    const int h = engine::ui::Screen::height();
    // (10, 10, 300, 360) from the top-left corner, in the y-up screen.
    DrawWithShadow({10, static_cast<float>(h) - 10 - 360, 300, 360}, statsText,
                   {.fontSize = 2 * h / 120,
                    .color = engine::Color{1, 0, 0, 1},
                    .alignment = engine::ui::TextAnchor::UpperLeft});
}

void PerformanceOverlays::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    SetShown(shown);
}

void PerformanceOverlays::SetShown(bool on) {
    shown = on;
    if (auto* fps = gameObject()->GetComponent<FpsDisplay>())
        fps->SetEnabled(on);
    if (auto* stats = gameObject()->GetComponent<RenderStatsScript>())
        stats->SetEnabled(on);
}

void PerformanceOverlays::Update() {
    if (engine::KeyState::WasPressed(engine::Key::F3))
        SetShown(!shown);
}

}  // namespace game
