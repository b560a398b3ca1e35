#include "game/core/InitController.h"

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "game/core/AsyncHelper.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"

namespace game {

float InitController::LoadingTime(int timeLoadStartApp) {
    return timeLoadStartApp >= 1 ? static_cast<float>(timeLoadStartApp) : kDefaultInitTime;
}

void InitController::Start() {
    _initTime = LoadingTime(timeLoadStartApp ? timeLoadStartApp() : 0);
    engine::StartCoroutine(this, Initialize());
}

engine::Task<> InitController::Initialize() {
    co_await engine::NextFrame();
    engine::QualitySettings::SetVSyncCount(0);
    co_await engine::NextFrame();
    engine::Application::SetTargetFrameRate(61);
    if (_view) {
        _view->Show(_initTime);
    }

    DataManager* data = DataManager::Instance();
    data->Init();
    const GameData& saved = data->gameData();
    if (engine::AudioManager* audio = engine::AudioManager::Current()) {
        audio->SetMuteSfx(!saved.IsSoundOn);
        audio->SetMuteMusic(!saved.IsMusicOn);
        audio->PlayMusic(Music::BGM);
    }
    VibrationManager::isVibrateOn() = saved.IsVibrationOn;
    if (onSavedStateLoaded) {
        onSavedStateLoaded();
    }

    co_await AsyncHelper::Delay(_initTime + kHoldAfterLoading);
    co_await AsyncHelper::Delay(kBeforeSceneLoad);
    co_await GameManager::Instance()->LoadScene("Gameplay");
}

}  // namespace game
