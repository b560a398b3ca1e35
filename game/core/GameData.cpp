#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/ConfigManager.h"

namespace game {

int GameData::GetNextLevel() const {
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    const int countryCount = countries ? static_cast<int>(countries->Configs.size()) : 0;
    if (static_cast<int>(Levels.size()) == countryCount) {
        return engine::Random::Range(2, countryCount) - 1;
    }
    // Past the last country the next level is the first one: never an ID the catalogue lacks.
    return Levels.empty() || Levels.back() >= countryCount ? 1 : Levels.back() + 1;
}

bool GameData::IsLevelUnlocked(int level) const {
    return std::find(Levels.begin(), Levels.end(), level) != Levels.end();
}

}  // namespace game
