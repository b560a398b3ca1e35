#include "game/core/ConfigManager.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

std::shared_ptr<CountryConfigCollection> CountryConfigCollection::FromCatalogue(
    const Catalogue& catalogue) {
    auto collection = std::make_shared<CountryConfigCollection>();
    collection->Configs.reserve(catalogue.countries.size());
    for (const CountryRecord& country : catalogue.countries) {
        collection->Configs.push_back({
            .ID = country.id,
            .CountryName = country.countryName,
            .Capital = country.capital,
            .Currency = country.currency,
            .Population = country.population,
            .Area = country.area,
            .NamePronounce = country.namePronounce,
        });
    }
    return collection;
}

const CountryConfig& CountryConfigCollection::GetConfig(int countryID, int exception) const {
    const auto found =
        std::find_if(Configs.begin(), Configs.end(),
                     [&](const CountryConfig& config) { return config.ID == countryID; });
    if (found != Configs.end()) {
        return *found;
    }
    if (Configs.empty()) {
        static const CountryConfig none;
        engine::Log::Error("the country catalogue is empty; country {} has no config", countryID);
        return none;
    }
    const CountryConfig* drawn = nullptr;
    do {
        drawn = &Configs[engine::Random::Range(0, static_cast<int>(Configs.size()))];
    } while (drawn->ID == exception && Configs.size() > 1);
    return *drawn;
}

}  // namespace game
