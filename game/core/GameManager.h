#pragma once
// The scene loader that survives every scene change (it keeps its own object alive; DataManager
// and ConfigManager live on the same object, so the state loaded at boot stays the one every
// scene reaches).
//
// LoadScene opens a scene in the background and holds it back until consent gathering has
// finished (consentDone: GDPRManager::isFetchDone) and the app-open ad has had its chance; the
// scene shows
// 3 s (real time) after the ad's callback. Consent may never finish (no network on a first run,
// a failed fetch, consent refused): after waiting kConsentWaitLimit seconds of real time for it,
// the scene is shown without the app-open ad, so the boot never hangs on a full bar.
//
// Once a scene is shown, the bottom banner is asked for 5 s later (SetShowCollapWithDelay).
//
// The ad code sits above this folder, so what the loader needs of it is handed in: the start
// scene wires consentDone, and the app-open and banner managers fill in SceneLoadAds when they
// start.

#include <functional>
#include <string_view>

#include "engine/async/Scheduler.h"
#include "engine/core/Scene.h"
#include "game/core/Singleton.h"
#include "game/core/WorldOwned.h"

namespace game {

// The ad calls of the scene loader, owned by the World; each unset one does nothing (an unset
// showAppOpenAd calls onDone at once).
struct SceneLoadAds {
    // The app-open ad's chance; onDone runs exactly once, when the ad is over or none is shown.
    std::function<void(std::function<void()> onDone)> showAppOpenAd;
    std::function<void()> firstSceneShown;  // the boot's first scene is on screen
    std::function<void()> loadBannerAds;

    static SceneLoadAds& Current() { return WorldOwned<SceneLoadAds>(); }
};

class GameManager : public SingletonMono<GameManager> {
public:
    static constexpr float kShowSceneDelay = 3.0f;     // after the app-open callback, real time
    static constexpr float kConsentWaitLimit = 3.0f;   // real time
    static constexpr float kBannerReloadDelay = 5.0f;  // game time

    // Completes once the activation of the scene is scheduled (not when it is shown).
    engine::Task<> LoadScene(std::string_view sceneName);
    // Calls `action` after `seconds` of real time.
    void ShowSceneAfter(float seconds, std::function<void()> action);
    // Drops a pending banner reload; with true, schedules a new one.
    void SetShowCollapWithDelay(bool isShow);
    // Ends every pending delay and tween, stops vibration and sound effects, resets the volumes.
    void KillAllAwaitable();

    float _loadingDelayTime = 0.5f;  // game time, after the scene has loaded
    // Whether consent gathering has finished; unset, it never does.
    std::function<bool()> consentDone;

protected:
    void Awake() override;

private:
    // The app-open ad's chance, and the activation; without consent, the activation alone.
    void FinishLoad(engine::AsyncOperation* load, bool consented);
    void Activate(engine::AsyncOperation* load);
    engine::Task<> ReloadBannerAfterDelay();

    engine::RoutineHandle bannerReload_;
};

}  // namespace game
