#pragma once
// The game's read-only data assets and the country catalogue.
//
// ConfigManager holds the data assets the start scene gives it (it lives on the game's surviving
// object) and finds one by type:
//
//   auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
//   const CountryConfig& country = countries->GetConfig(level, 0);
//
// CountryConfigCollection is built from the shipped catalogue (game/core/Catalogue.h). Country IDs
// run from 1 without gaps; a level is a country's ID.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/core/Catalogue.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"

namespace game {

// The base of the game's data assets; ID is the asset's own type name.
class ConfigCollection {
public:
    virtual ~ConfigCollection() = default;
    std::string ID() const { return ShortTypeName(typeid(*this)); }
};

struct CountryConfig {
    int ID = 0;
    std::string CountryName;
    std::string Capital;
    std::string Currency;
    std::string Population;
    std::string Area;
    std::string NamePronounce;       // the text the speech synthesiser says
    engine::Template LevelTemplate;  // the paintable flag level; made by the painting mode
    engine::Sprite FullFlagSprite;   // the whole flag in colour; made by the painting mode
};

class CountryConfigCollection : public ConfigCollection {
public:
    static std::shared_ptr<CountryConfigCollection> FromCatalogue(const Catalogue& catalogue);

    // The country with that ID; otherwise a random one whose ID is not `exception`.
    const CountryConfig& GetConfig(int countryID, int exception) const;

    std::vector<CountryConfig> Configs;  // in catalogue order
};

class ConfigManager : public SingletonMono<ConfigManager> {
public:
    // The asset of type T, or null ("NO CONFIG FOUND" in the debug log when none has its ID).
    template <class T>
    T* GetConfig() const {
        for (const auto& config : _configs) {
            if (config->ID() == ShortTypeName<T>()) {
                return dynamic_cast<T*>(config.get());
            }
        }
        engine::Log::Debug("NO CONFIG FOUND");
        return nullptr;
    }

    std::vector<std::shared_ptr<ConfigCollection>> _configs;
};

}  // namespace game
