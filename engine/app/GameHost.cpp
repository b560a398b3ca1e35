#include "engine/app/GameHost.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartupClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"

namespace engine {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void AskToStop(int signal) {
    stopSignal = signal;
    MainThreadDispatcher::InterruptWaits();  // a headless frame waiting on a worker ends now
}

// A stop signal is a quit: the frames stop at the next one, and the host's end records and saves
// as for a closed window. Installed after SDL's start, which catches SIGINT and SIGTERM alone and
// leaves SIGHUP (a logout, a closed terminal) to kill the game on the spot.
void CatchStopSignals() {
    stopSignal = 0;
    MainThreadDispatcher::ResumeWaits();
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Around the canvas of a window wider than the game: a quiet slate that frames it.
const Color kBarColor = Color::FromHex("#1E2430");

}  // namespace

// A window's frames: at the game's frame rate while its picture changes; when it has not
// changed for a while, a few frames a second that any event of the window system cuts short;
// in the background (no focus, minimised) a few frames a second.
struct GameHost::Pacing {
    static constexpr int kIdleAfterFrames = 30;
    static constexpr double kIdleInterval = 1.0 / 10;
    static constexpr double kBackgroundInterval = 1.0 / 5;

    explicit Pacing(World& world)
        : runner(world, SteadySeconds, [this](double seconds) { Sleep(seconds); }) {}

    void Sleep(double seconds) {
        if (waitForEvents) {
            if (InputSystem* input = InputSystem::Current()) {
                input->WaitForEvent(seconds);
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    void AfterFrame(const Renderer& renderer) {
        unchangedFrames = renderer.lastFrameChanged() ? 0 : unchangedFrames + 1;
        const bool background = !Input::focused();
        const bool idle = unchangedFrames >= kIdleAfterFrames;
        waitForEvents = background || idle;
        runner.SetMinimumInterval(background ? kBackgroundInterval : idle ? kIdleInterval : 0);
    }

    static double SteadySeconds() {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    FrameRunner runner;
    int unchangedFrames = 0;
    bool waitForEvents = false;
};

GameHost::GameHost(const HostSettings& settings)
    : settings_(settings), world_(std::make_unique<World>()) {
    if (settings.seed)
        Random::InitState(*settings.seed);
    InputSystem& input = InputSystem::Install(*world_);
    input.SetScreenSize(settings.size.width, settings.size.height);

    // The window system files the window under the desktop entry's name (its class, its
    // application id), unless the user named another.
    if (!settings.headless) {
        setenv("SDL_VIDEO_X11_WMCLASS", VEXIL_APP_ID, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", VEXIL_APP_ID, 0);
    }
    auto renderer = settings.headless
                        ? Renderer::CreateHeadless(settings.size.width, settings.size.height)
                        : Renderer::CreateWindow(settings.title, settings.size.width,
                                                 settings.size.height, true, settings.fitToDisplay);
    if (!renderer) {
        if (settings.headless) {
            Log::Error("the renderer could not start; nothing can be shown");
        } else {
            Log::Error("no window can be opened; to play without one, run with --headless");
        }
        return;
    }
    renderer_ = &Renderer::Install(*world_, std::move(renderer));
    StartupClock::Mark("renderer made");
    CatchStopSignals();
    renderer_->SetCanvasAspect(settings.canvasAspect, kBarColor);
    renderer_->SetMinimumWindowSize(settings.minimumWindow.width, settings.minimumWindow.height);
    if (!settings.headless && !settings.icon.empty()) {
        constexpr int kIconPixels = 128;
        const auto icon = SvgDocument::FromFile(settings.icon.string());
        if (const auto picture = icon ? icon->Render(kIconPixels, kIconPixels) : std::nullopt) {
            renderer_->SetWindowIcon(*picture);
        }
    }
    input.SetCanvasAspect(settings.canvasAspect);
    input.SetScreenSize(renderer_->width(), renderer_->height());
    // The window's own keys and focus, read right after input: F11 and Alt+Enter switch full
    // screen; the sound pauses while the window is in the background.
    world_->AddHook(FramePhase::EarlyUpdate, InputSystem::kPriority + 1, [this] {
        if (Input::GetKeyDown(Key::F11) ||
            (Input::GetKeyDown(Key::Enter) && Input::GetKey(Key::Alt))) {
            renderer_->ToggleFullscreen();
        }
        if (const bool focused = Input::focused(); focused != focused_) {
            focused_ = focused;
            Log::Info("window: {}", focused ? "in front again; the sound plays on"
                                            : "in the background; the sound pauses");
            if (AudioManager* audio = AudioManager::Current())
                audio->SetPaused(!focused);
        }
        if (const InputSystem* input = InputSystem::Current();
            input && input->minimised() != minimised_) {
            minimised_ = input->minimised();
            Log::Info("window: {}", minimised_ ? "minimised; the game stands still"
                                               : "restored; the game goes on");
        }
    });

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
    if (settings.headless)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioManager::Install(*world_);
    StartupClock::Mark("audio started");

    if (!settings.headless) {
        pacing_ = std::make_unique<Pacing>(*world_);
        renderer_->SetSkipUnchangedFrames(true);
    }
    // Headless time is simulated: a worker's answer must come at a frame, not at a moment.
    MainThreadDispatcher::SetWaitForWork(settings.headless);
}

GameHost::~GameHost() {
    // The window goes at once; the workers still running share one short deadline.
    HttpClient::BeginShutdown();
    if (renderer_) {
        renderer_->HideWindow();
    }
    // What the game keeps from a run that ends now is recorded, and on disk before the world
    // goes.
    if (world_ && ok()) {
        Application::NotifyQuitting();
        Prefs::Save();
    }
    MainThreadDispatcher::SetWaitForWork(false);
    pacing_.reset();
    world_.reset();
    HttpClient::EndShutdown();
}

void GameHost::RunFrame() {
    if (pacing_) {
        pacing_->runner.RunFrame();
        pacing_->AfterFrame(*renderer_);
    } else
        world_->Step(kHeadlessFrameSeconds);
}

void GameHost::RunFrames(int count) {
    for (int i = 0; i < count && stopSignal == 0; ++i) RunFrame();
}

int GameHost::StopSignal() {
    return stopSignal;
}

bool GameHost::QuitRequested() const {
    return Application::quitRequested() || Input::quitRequested() || stopSignal != 0;
}

void GameHost::Run(int maxFrames) {
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !QuitRequested(); ++frame)
        RunFrame();
}

bool GameHost::Screenshot(const std::string& path) {
    if (!renderer_ || !renderer_->Screenshot(path))
        return false;
    // A window's picture is taken at the end of the next frame, once it has been drawn again.
    if (!settings_.headless)
        RunFrame();
    return true;
}

}  // namespace engine
