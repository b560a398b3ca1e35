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
    // A stored id outside the catalogue leads nowhere (nor overflows).
    if (!Levels.empty() && Levels.back() >= 1 && Levels.back() < countryCount) {
        const int following = Levels.back() + 1;
        if (!IsLevelUnlocked(following)) {
            return following;
        }
    }
    // Past the last country, or onto one already done: the lowest country still to paint, so
    // that no level is offered twice while another was never offered.
    for (int id = 1; id <= countryCount; ++id) {
        if (!IsLevelUnlocked(id)) {
            return id;
        }
    }
    return 1;
}

bool GameData::IsLevelUnlocked(int level) const {
    return std::find(Levels.begin(), Levels.end(), level) != Levels.end();
}

}  // namespace game
