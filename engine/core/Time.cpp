#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {

const Clock& ReadClock() {
    static const Clock stopped;
    const WorldImpl* world = WorldImpl::Current();
    return world ? world->clock : stopped;
}

// Settings without a World are dropped with an error line rather than kept nowhere.
template <class Change>
void ChangeWorld(const char* what, Change change) {
    if (WorldImpl* world = WorldImpl::Current()) {
        change(*world);
    } else {
        Log::Error("{}: there is no World", what);
    }
}

}  // namespace

float Time::deltaTime() {
    const Clock& clock = ReadClock();
    return clock.inFixedTimeStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::unscaledDeltaTime() {
    return ReadClock().unscaledDeltaTime;
}

float Time::realDeltaTime() {
    return ReadClock().realDeltaTime;
}

float Time::time() {
    const Clock& clock = ReadClock();
    return static_cast<float>(clock.inFixedTimeStep ? clock.fixedTime : clock.time);
}

float Time::unscaledTime() {
    return static_cast<float>(ReadClock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(ReadClock().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(ReadClock().fixedTime);
}
int Time::frameCount() {
    return ReadClock().frameCount;
}
bool Time::inFixedTimeStep() {
    return ReadClock().inFixedTimeStep;
}
float Time::timeScale() {
    return ReadClock().timeScale;
}
float Time::fixedDeltaTime() {
    return ReadClock().fixedDeltaTime;
}
float Time::maximumDeltaTime() {
    return ReadClock().maximumDeltaTime;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Warn("Time.SetTimeScale: {} is not a time scale; taking 0", scale);
        scale = 0;
    }
    ChangeWorld("Time.SetTimeScale", [scale](WorldImpl& world) { world.clock.timeScale = scale; });
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Warn("Time.SetFixedDeltaTime: {} is not a step; keeping {}", seconds,
                  fixedDeltaTime());
        return;
    }
    ChangeWorld("Time.SetFixedDeltaTime",
                [seconds](WorldImpl& world) { world.clock.fixedDeltaTime = seconds; });
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Warn("Time.SetMaximumDeltaTime: {} is not a duration; keeping {}", seconds,
                  maximumDeltaTime());
        return;
    }
    ChangeWorld("Time.SetMaximumDeltaTime",
                [seconds](WorldImpl& world) { world.clock.maximumDeltaTime = seconds; });
}

int Application::targetFrameRate() {
    const WorldImpl* world = WorldImpl::Current();
    return world ? world->targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    ChangeWorld("Application.SetTargetFrameRate",
                [=](WorldImpl& world) { world.targetFrameRate = framesPerSecond; });
}

void Application::Quit() {
    ChangeWorld("Application.Quit", [](WorldImpl& world) { world.quitRequested = true; });
}

bool Application::quitRequested() {
    const WorldImpl* world = WorldImpl::Current();
    return world && world->quitRequested;
}

int Application::AddQuitListener(std::function<void()> listener) {
    WorldImpl* world = WorldImpl::Current();
    if (!world) {
        Log::Error("Application.AddQuitListener: there is no World");
        return 0;
    }
    world->quitListeners.emplace_back(world->nextQuitListener, std::move(listener));
    return world->nextQuitListener++;
}

void Application::RemoveQuitListener(int id) {
    if (WorldImpl* world = WorldImpl::Current()) {
        std::erase_if(world->quitListeners, [id](const auto& entry) { return entry.first == id; });
    }
}

void Application::NotifyQuitting() {
    WorldImpl* world = WorldImpl::Current();
    if (!world || world->quitNotified) {
        return;
    }
    world->quitNotified = true;
    // A listener may remove itself (or others) while the copy runs.
    const auto listeners = world->quitListeners;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

int QualitySettings::vSyncCount() {
    const WorldImpl* world = WorldImpl::Current();
    return world ? world->vSyncCount : 0;
}

void QualitySettings::SetVSyncCount(int count) {
    ChangeWorld("QualitySettings.SetVSyncCount",
                [=](WorldImpl& world) { world.vSyncCount = std::clamp(count, 0, 4); });
}

}  // namespace engine
