#include "engine/app/GameHost.h"

#include <cstdlib>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Around the canvas of a window wider than the game: a quiet slate that frames it.
const Color kBarColor = Color::FromHex("#1E2430");

}  // namespace

struct GameHost::Pacing {
    explicit Pacing(World& world) : runner(world) {}
    FrameRunner runner;
};

GameHost::GameHost(const HostSettings& settings) : settings_(settings), world_(std::make_unique<World>()) {
    if (settings.seed) Random::InitState(*settings.seed);

    InputSystem& input = InputSystem::Install(*world_);
    input.SetScreenSize(settings.size.width, settings.size.height);

    auto renderer = settings.headless ? Renderer::CreateHeadless(settings.size.width, settings.size.height)
                                      : Renderer::CreateWindow(settings.title, settings.size.width,
                                                               settings.size.height);
    if (!renderer) {
        if (settings.headless) {
            Log::Error("the renderer could not start; nothing can be shown");
        } else {
            Log::Error("no window can be opened; to play without one, run with --headless");
        }
        return;
    }
    renderer_ = &Renderer::Install(*world_, std::move(renderer));
    renderer_->SetCanvasAspect(settings.canvasAspect, kBarColor);
    renderer_->SetMinimumWindowSize(settings.minimumWindow.width, settings.minimumWindow.height);
    input.SetCanvasAspect(settings.canvasAspect);
    input.SetScreenSize(renderer_->width(), renderer_->height());
    // The window's own keys, read right after input: F11 and Alt+Enter switch full screen.
    world_->AddHook(FramePhase::EarlyUpdate, InputSystem::kPriority + 1, [this] {
        if (Input::GetKeyDown(Key::F11) || (Input::GetKeyDown(Key::Enter) && Input::GetKey(Key::Alt))) {
            renderer_->ToggleFullscreen();
        }
    });

    if (settings.prefsFile.empty())
        Prefs::OpenInMemory();
    else
        Prefs::Open(settings.prefsFile);

    // Routines and work handed back from other threads need the scheduler from the first frame.
    Scheduler::Install(*world_);
    // Headless runs never open a sound device: the mixer runs on SDL's dummy driver.
    if (settings.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioManager::Install(*world_);

    if (!settings.headless) pacing_ = std::make_unique<Pacing>(*world_);
}

GameHost::~GameHost() {
    // What the game keeps from a run that ends now is recorded, and on disk before the world
    // goes.
    if (world_ && ok()) {
        Application::NotifyQuitting();
        Prefs::Save();
    }
}

void GameHost::RunFrame() {
    if (pacing_)
        pacing_->runner.RunFrame();
    else
        world_->Step(kHeadlessFrameSeconds);
}

void GameHost::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

bool GameHost::QuitRequested() const { return Application::quitRequested() || Input::quitRequested(); }

void GameHost::Run(int maxFrames) {
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !QuitRequested(); ++frame) RunFrame();
}

bool GameHost::Screenshot(const std::string& path) {
    if (!renderer_ || !renderer_->Screenshot(path)) return false;
    // A window's picture is taken at the end of the next frame, once it has been drawn again.
    if (!settings_.headless) RunFrame();
    return true;
}

}  // namespace engine
