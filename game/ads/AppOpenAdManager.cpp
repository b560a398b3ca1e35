#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"

namespace game {

void AppOpenAdManager::LoadAd() {
    engine::Log::Info("app-open ad: nothing to load yet");
}

void AppOpenAdManager::ShowAdIfAvailable(const std::function<void()>& actionDone) {
    actionDone();
}

}  // namespace game
