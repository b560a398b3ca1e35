#pragma once

#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {
class Graphics;
}

namespace engine::ui {

class Canvas;
class LayoutController;
class DebugTextQueue;

// The interface's part of the frame, a service of the World: it knows every enabled canvas and
// layout component, fits root canvases to the screen and lays out in PreRender, and draws the
// canvases over the world in Render. Made on first use (a canvas enabling itself makes it), and
// it makes the EventSystem alongside. Canvases and layouts register themselves while enabled;
// the system keeps no object alive.
class CanvasSystem {
public:
    static constexpr int kLayoutPriority = 0;                           // PreRender
    static constexpr int kDrawPriority = Renderer::kInterfacePriority;  // Render

    explicit CanvasSystem(World& world);
    ~CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The current world's system, made and installed when it has none.
    static CanvasSystem& Current();
    // The current world's system, or null.
    static CanvasSystem* Find();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(LayoutController* layout);
    void Unregister(LayoutController* layout);

    // Canvases that are shown and sort on their own, bottom first: ascending sorting order, the
    // older first on a tie. Valid until the next call.
    std::span<Canvas* const> SortedCanvases();

    // Fits a root screen-space canvas to the screen (others are left alone).
    void Fit(Canvas& canvas);
    // Fits every root canvas and runs the layout components: sizes children first, then places
    // parents first. Runs in PreRender; a scroll view calls it before measuring its content.
    void UpdateLayout();
    // The topmost shown canvas that covers the screen now (Canvas::SetCoversScreen, at full
    // alpha), or null.
    Canvas* CoveringCanvas();
    // Draws every shown canvas from the covering one up (all of them when none covers), then the
    // debug text of this frame, on top of what is drawn.
    void Draw(Graphics& graphics);

    DebugTextQueue& debugText() { return *debugText_; }

private:
    // The topmost of `canvases` (bottom first) that covers the screen now, or null.
    static Canvas* CoveringIn(std::span<Canvas* const> canvases);

    World& world_;
    HookId layoutHook_ = 0;
    HookId drawHook_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<LayoutController*> layouts_;
    std::vector<LayoutController*> layoutOrder_;
    std::uint64_t nextRegistration_ = 1;
    std::unique_ptr<DebugTextQueue> debugText_;
};

}  // namespace engine::ui
