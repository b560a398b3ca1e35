#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"

namespace game {

void AdsManager::LoadAdsMAX() {
    networkStarted_ = true;
    engine::Log::Info("mediation network started");
}

void AdsManager::HideMRECs() {}

}  // namespace game
