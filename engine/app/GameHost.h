#pragma once
// The program's shell around one World: it installs the engine's services (input, rendering,
// interface, routines, tweens, audio, physics, the saved store), and runs frames — paced in real
// time for a window, or stepped with a fixed delta when headless, where a run is repeatable.
//
//   GameHost host({.headless = true, .size = {540, 960}});
//   SceneManager::Register("Demo", BuildDemo);
//   SceneManager::LoadScene("Demo");
//   host.RunFrames(60);
//   host.Screenshot("demo.png");
//
// The host owns the World; the World owns everything else.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"

namespace engine {

class World;
class Renderer;

struct HostSettings {
    bool headless = false;
    WindowSize size;
    // A window of `size`'s shape as large as the display's usable area allows (the size was not
    // asked for); otherwise exactly `size`.
    bool fitToDisplay = false;
    std::string title = "Vexil";
    std::filesystem::path prefsFile;  // empty: the store lives in memory only
    std::optional<unsigned> seed;
    std::filesystem::path icon;  // an SVG for the window's icon; none when empty
    // A portrait game: the canvas is kept no wider than 9:16 in any window, centred between
    // quiet bars; input is mapped through it.
    float canvasAspect = 9.0f / 16.0f;
    WindowSize minimumWindow{360, 640};
};

class GameHost {
public:
    // Headless runs step every frame by this much game-independent real time.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    explicit GameHost(const HostSettings& settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // False when the renderer could not start (the reason is logged).
    bool ok() const { return renderer_ != nullptr; }
    bool headless() const { return settings_.headless; }
    World& world() { return *world_; }
    Renderer& renderer() { return *renderer_; }

    // One frame: headless with the fixed delta, in a window paced to the target frame rate.
    void RunFrame();
    void RunFrames(int count);
    // Frames until the window closes, Application::Quit is called, or `maxFrames` ran (if > 0).
    void Run(int maxFrames = 0);
    // Also true once the run got SIGTERM, SIGINT or SIGHUP, in a window or headless.
    bool QuitRequested() const;
    // The signal that asked the run to stop, or 0.
    static int StopSignal();

    bool Screenshot(const std::string& path);

private:
    struct Pacing;

    HostSettings settings_;
    std::unique_ptr<World> world_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Pacing> pacing_;
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace engine
