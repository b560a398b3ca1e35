#pragma once
// The boot of the start scene, run once per process when the scene starts: it fixes the frame
// rate, shows the loading screen, loads the saved state, applies the sound, music and vibration
// switches, starts the background music and, after the loading time, has GameManager open
// Gameplay.
//
// The loading time is the remote setting time_load_startapp as it stands when the scene starts
// (6 s when it is below 1); the start scene hands in how to read it (the remote settings sit
// above this folder).
//
// Once the saved state is loaded it calls onSavedStateLoaded, while the loading screen still
// shows: the start scene has the first level drawn ahead there.

#include <functional>

#include "engine/async/Task.h"
#include "game/core/InitView.h"

namespace game {

class InitController : public engine::Component {
public:
    static constexpr float kDefaultInitTime = 6.0f;
    // Seconds of game time between the start of the loading screen and the scene load.
    static constexpr float kHoldAfterLoading = 2.0f;
    static constexpr float kBeforeSceneLoad = 0.5f;

    // The loading time for a remote time_load_startapp value.
    static float LoadingTime(int timeLoadStartApp);

    engine::Ref<InitView> _view;
    std::function<void()> onSavedStateLoaded;
    std::function<int()> timeLoadStartApp;  // unset, the default loading time

    float initTime() const { return _initTime; }

protected:
    void Start() override;

private:
    engine::Task<> Initialize();

    float _initTime = kDefaultInitTime;
};

}  // namespace game
