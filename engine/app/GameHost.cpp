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
#include "engine/platform/Notifications.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"

namespace engine {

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
        Log::Error("the renderer could not start; nothing can be shown");
        return;
    }
    renderer_ = &Renderer::Install(*world_, std::move(renderer));
    input.SetScreenSize(renderer_->width(), renderer_->height());

    if (settings.prefsFile.empty()) {
        Prefs::OpenInMemory();
    } else {
        Prefs::Open(settings.prefsFile);
        // The reminders' book lives beside the saved store.
        world_->EmplaceService<NotificationService>(settings.prefsFile.parent_path() /
                                                    NotificationService::kBookFile);
    }

    // Routines and work handed back from other threads need the scheduler from the first frame.
    Scheduler::Install(*world_);
    // Headless runs never open a sound device: the mixer runs on SDL's dummy driver.
    if (settings.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioManager::Install(*world_);

    if (!settings.headless) pacing_ = std::make_unique<Pacing>(*world_);
}

GameHost::~GameHost() {
    // Whatever the last frame changed is on disk before the world goes.
    if (world_) Prefs::Save();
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
