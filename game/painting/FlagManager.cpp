#include "game/painting/FlagManager.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/DataManager.h"
#include "game/painting/FlagTemplate.h"

namespace game {

void FlagManager::SpawnCurrentProgressFlag(int exception) {
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    if (countries == nullptr) {
        engine::Log::Error("no country catalogue: no flag to paint");
        return;
    }
    const CountryConfig& config =
        countries->GetConfig(DataManager::Instance()->gameData().CurrentFlag, exception);
    if (CurrentFlag && !CurrentFlag->IsDestroyed()) {
        return;
    }
    engine::GameObject* root = engine::Instantiate(config.LevelTemplate, transform());
    Flag* flag = root ? root->GetComponent<Flag>() : nullptr;
    if (flag == nullptr) {
        engine::Log::Error("{} (country {}) has no flag level template", config.CountryName,
                           config.ID);
        if (root) {
            Destroy(root);
        }
        return;
    }
    CurrentFlag = flag;
    flag->Init(config);
}

bool FlagManager::PrepareCurrentProgressFlag() const {
    if (CurrentFlag && !CurrentFlag->IsDestroyed()) {
        return true;
    }
    const int id = DataManager::Instance()->gameData().CurrentFlag;
    if (IsLevelDrawn(id)) {
        return true;
    }
    PrepareLevel(id);  // nothing when it is on its way
    return false;
}

void FlagManager::DestroyFlag() {
    if (CurrentFlag) {
        Destroy(CurrentFlag->gameObject());
    }
    CurrentFlag.Reset();
}

void FlagManager::OnFlagPaintComplete() {
    // The country painted, which is GameData.CurrentFlag unless that names no country.
    if (CurrentFlag) {
        DataManager::Instance()->HandleCompleteLevel(CurrentFlag->Config().ID);
    }
    DestroyFlag();
}

}  // namespace game
