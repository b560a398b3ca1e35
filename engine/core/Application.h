#pragma once

// Process settings the frame loop honours, kept by the current World.

#include <functional>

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

    // What must outlive the run (a result the player has earned but not yet confirmed) is saved
    // by a quit listener: the program's shell calls them all once as it ends, however it ends
    // (the window closed, Quit, the end of a headless run), while the world is still whole.
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);
    // Runs the listeners, the first time only. For the program's shell.
    static void NotifyQuitting();
};

class QualitySettings {
public:
    // 0: no waiting for the display, the target frame rate paces; 1 or more: the renderer
    // presents every vSyncCount-th vertical blank and the target frame rate is ignored.
    static int vSyncCount();
    static void SetVSyncCount(int count);  // clamped to 0..4
};

}  // namespace engine
