#pragma once
// The performance overlays: debug text drawn over everything, off unless asked for (`--stats`,
// or F3 in a window). FpsDisplay shows the smoothed frame time and frame rate in the top right
// corner; RenderStatsScript a block of rendering and memory figures in the top left corner.
// PerformanceOverlays carries both on one object that lives for the whole run and switches them.

#include <string>

#include "engine/app/ProfilerRecorder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FpsDisplay : public engine::Component {
public:
    static constexpr float kSmoothing = 0.1f;

    float deltaTime = 0.0f;
    engine::Color color = engine::Color::white;  // layout data

    // "Pause" while the game's time stands still, else "16.7 ms / 60 fps)".
    std::string Text() const;

protected:
    void Update() override;
    void LateUpdate() override;
};

class RenderStatsScript : public engine::Component {
public:
    // Which figures to show (layout data).
    bool setPassCall = true;
    bool drawCall = true;
    bool vertices = true;
    bool triangles = true;
    bool memory = true;
    bool GC = true;
    bool mainThread = true;
    bool isShowAOA = true;

    float deltaTime = 0.0f;
    std::string statsText;  // the text built in the last frame

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildText();

    engine::ProfilerRecorder setPassCallsRecorder;
    engine::ProfilerRecorder drawCallsRecorder;
    engine::ProfilerRecorder verticesRecorder;
    engine::ProfilerRecorder trianglesRecorder;
    engine::ProfilerRecorder systemMemoryRecorder;
    engine::ProfilerRecorder gcMemoryRecorder;
    engine::ProfilerRecorder mainThreadTimeRecorder;
    engine::ProfilerRecorder canshowAOA;
};

// The object of both overlays: kept across scene loads, the overlays shown or not together, and
// F3 switching them whenever a keyboard is there.
class PerformanceOverlays : public engine::Component {
public:
    bool shown = false;  // layout data: shown from the start

    void SetShown(bool on);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
