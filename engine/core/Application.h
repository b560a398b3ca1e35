#pragma once

// Process settings the frame loop honours, kept by the current World.

namespace engine {

class Application {
public:
    // Frames a second the FrameRunner paces to when vSyncCount is 0; -1 (the default) or 0
    // means as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the program's main loop to end after this frame.
    static void Quit();
    static bool quitRequested();
};

class QualitySettings {
public:
    // 0: no waiting for the display, the target frame rate paces; 1 or more: the renderer
    // presents every vSyncCount-th vertical blank and the target frame rate is ignored.
    static int vSyncCount();
    static void SetVSyncCount(int count);  // clamped to 0..4
};

}  // namespace engine
