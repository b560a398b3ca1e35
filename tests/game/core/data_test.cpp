// The saved records, their text, their tolerant reading, and the catalogue lookups.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Prefs;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Data : public GameWorld {
protected:
    DataManager& data() { return *DataManager::Instance(); }

    // A catalogue of `count` countries with IDs 1..count.
    void UseCountries(int count) {
        auto countries = std::make_shared<CountryConfigCollection>();
        for (int id = 1; id <= count; ++id) {
            countries->Configs.push_back(
                {.ID = id, .CountryName = "Country " + std::to_string(id)});
        }
        ConfigManager::Instance()->_configs = {countries};
    }

    // The texts kept aside from `key`.
    static std::vector<std::string> KeptAside(std::string_view key) {
        std::vector<std::string> texts;
        const auto store = nlohmann::json::parse(Prefs::Store().ToText());
        for (const auto& [name, value] : store.items()) {
            if (name.starts_with(std::string(key) + ".corrupt")) {
                texts.push_back(value.at("string"));
            }
        }
        return texts;
    }
};

TEST_F(Data, FirstRunHasTheDefaultsAndStoresNothingUntilTheFirstSave) {
    data().Init();
    const GameData& state = data().gameData();
    EXPECT_TRUE(state.IsMusicOn && state.IsSoundOn && state.IsVibrationOn);
    EXPECT_EQ(state.CurrentFlag, 1);
    EXPECT_EQ(state.Hints, 0);
    EXPECT_FALSE(state.IsCompleteTutorial);
    EXPECT_TRUE(state.Levels.empty());
    EXPECT_EQ(data().getCurrentFlagId(), 1);
    EXPECT_FALSE(Prefs::HasKey("GAME_DATA"));
    EXPECT_FALSE(Prefs::HasKey("FLAGPUZZLE_DATA_KEY"));

    data().Save();
    EXPECT_EQ(Prefs::GetString("GAME_DATA"),
              R"({"IsMusicOn":true,"IsSoundOn":true,"IsVibrationOn":true,"CurrentFlag":1,)"
              R"("Hints":0,"IsCompleteTutorial":false,"Levels":[]})");
    data().setCurrentFlagId(12);
    EXPECT_EQ(Prefs::GetString("FLAGPUZZLE_DATA_KEY"), R"({"currentCountryId":12})");
}

TEST_F(Data, StoredTextIsReadTolerantlyAndWhatCannotBeReadWholeIsKeptAside) {
    struct Case {
        const char* stored;
        int hints;
        std::vector<int> levels;
        bool keptAside;
    };
    const Case cases[] = {
        {R"({"Hints":3,"Levels":[4,2]})", 3, {4, 2}, false},  // missing fields take defaults
        {R"({"Hints":"lots","Levels":[1,2]})", 0, {1, 2}, true},
        {R"({"Hints":2,"Coins":9})", 2, {}, true},
        {R"({"Hints":3,"Lev)", 0, {}, true},
        {R"([1,2,3])", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::DeleteAll();
        Prefs::SetString("GAME_DATA", c.stored);
        engine::LogCapture log;

        data().Init();
        EXPECT_EQ(data().gameData().Hints, c.hints);
        EXPECT_THAT(data().gameData().Levels, ElementsAreArray(c.levels));
        EXPECT_TRUE(data().gameData().IsMusicOn);

        data().Save();
        if (c.keptAside) {
            EXPECT_THAT(KeptAside("GAME_DATA"), ElementsAre(c.stored));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GAME_DATA"));
        } else {
            EXPECT_TRUE(KeptAside("GAME_DATA").empty());
        }
    }
}

TEST_F(Data, ACorruptQuizRecordIsKeptAsideAndTheQuizStartsAtTheFirstCountry) {
    Prefs::SetString("FLAGPUZZLE_DATA_KEY", "not json");
    engine::LogCapture log;
    data().Init();
    EXPECT_EQ(data().getCurrentFlagId(), 1);
    EXPECT_THAT(KeptAside("FLAGPUZZLE_DATA_KEY"), ElementsAre("not json"));
}

// Stored level ids are checked one by one: a bad element costs itself only, an id outside the
// catalogue is dropped before it can overflow or open the wrong level, and the text as it was
// is kept aside.
TEST_F(Data, BadLevelsAreDroppedOneByOneAndTheRestKept) {
    UseCountries(200);
    struct Case {
        const char* stored;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {R"({"Levels":[1,"3",2]})", {1, 2}},        {R"({"Levels":[1,null,2]})", {1, 2}},
        {R"({"Levels":[1,2.5,2]})", {1, 2}},        {R"({"Levels":[1,99999999999,2]})", {1, 2}},
        {R"({"Levels":[1,2,2147483647]})", {1, 2}}, {R"({"Levels":[1,2,-5]})", {1, 2}},
        {R"({"Levels":[1,2,0,201]})", {1, 2}},      {R"({"Levels":[1,2,1]})", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::DeleteAll();
        Prefs::SetString("GAME_DATA", c.stored);
        engine::LogCapture log;

        data().Init();
        EXPECT_THAT(data().gameData().Levels, ElementsAreArray(c.levels));
        EXPECT_EQ(data().gameData().GetNextLevel(), 3) << "the level after the last good one";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dropped"));
        EXPECT_THAT(KeptAside("GAME_DATA"), ElementsAre(c.stored));
        GameData reread;
        ASSERT_TRUE(engine::FromJson(Prefs::GetString("GAME_DATA"), reread));
        EXPECT_THAT(reread.Levels, ElementsAreArray(c.levels)) << "the sound list is stored";
    }
}

// A record that could not be used is kept aside once and replaced by a sound one, so launch
// after launch the data folder does not grow.
TEST_F(Data, AnUnusableRecordIsKeptAsideOnceAndReplaced) {
    for (const char* stored : {"not json", R"({"Hints":2,"Coins":9})"}) {
        SCOPED_TRACE(stored);
        Prefs::DeleteAll();
        Prefs::SetString("GAME_DATA", stored);
        Prefs::SetString("FLAGPUZZLE_DATA_KEY", stored);
        engine::LogCapture log;
        for (int launch = 0; launch < 3; ++launch) data().Init();
        EXPECT_THAT(KeptAside("GAME_DATA"), ElementsAre(stored));
        EXPECT_THAT(KeptAside("FLAGPUZZLE_DATA_KEY"), ElementsAre(stored));
        GameData reread;
        EXPECT_TRUE(engine::FromJson(Prefs::GetString("GAME_DATA"), reread));
    }
}

// Counters read from outside saturate rather than overflow.
TEST_F(Data, AHintCountAtTheLimitStaysThere) {
    Prefs::SetString("GAME_DATA", R"({"Hints":2147483646})");
    data().Init();
    data().GainHint(5);
    EXPECT_EQ(data().GetHint(), 2147483647);
}

TEST_F(Data, CompletingALevelTwiceRecordsItOnceAndHintsAreStoredAtOnce) {
    data().Init();
    data().HandleCompleteLevel(5);
    Prefs::DeleteKey("GAME_DATA");
    data().HandleCompleteLevel(5);
    EXPECT_THAT(data().gameData().Levels, ElementsAre(5));
    EXPECT_FALSE(Prefs::HasKey("GAME_DATA")) << "a level already recorded is not saved again";

    int told = 0;
    data().HintGained += engine::Delegate<>::Anonymous([&] { ++told; });
    data().GainHint(2);
    EXPECT_EQ(data().GetHint(), 2);
    EXPECT_EQ(told, 1);
    EXPECT_NE(Prefs::GetString("GAME_DATA").find(R"("Hints":2)"), std::string::npos);
}

TEST_F(Data, NextLevelFollowsTheLatestCompletedOneAndIsRandomOnceAllAreDone) {
    UseCountries(200);
    struct Case {
        std::vector<int> levels;
        int next;
    };
    // After the last country, or onto a completed one: the lowest country not yet completed.
    for (const Case& c : {Case{{1, 2, 3, 10}, 11}, Case{{10, 3}, 4}, Case{{}, 1}, Case{{7, 200}, 1},
                          Case{{1, 2, 200}, 3}, Case{{1, 3, 2}, 4}, Case{{5, 1, 2, 4}, 3}}) {
        GameData state;
        state.Levels = c.levels;
        EXPECT_EQ(state.GetNextLevel(), c.next);
    }

    GameData done;
    for (int id = 1; id <= 200; ++id) {
        done.Levels.push_back(id);
    }
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        drawn.insert(done.GetNextLevel());
    }
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 198);
}

TEST_F(Data, CountryLookupFallsBackToARandomCountryAndTheExceptionOnlyAppliesThen) {
    UseCountries(3);
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    ASSERT_NE(countries, nullptr);
    EXPECT_EQ(countries->GetConfig(2, 2).ID, 2);
    for (int i = 0; i < 50; ++i) {
        const int id = countries->GetConfig(999, 1).ID;
        EXPECT_TRUE(id == 2 || id == 3) << id;
    }
}

TEST_F(Data, TheShippedCatalogueBecomesTheCountryConfigs) {
    const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto countries = CountryConfigCollection::FromCatalogue(loaded.catalogue);
    ASSERT_EQ(countries->Configs.size(), loaded.catalogue.countries.size());
    for (size_t i = 0; i < countries->Configs.size(); ++i) {
        EXPECT_EQ(countries->Configs[i].ID, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(countries->ID(), "CountryConfigCollection");
}

}  // namespace
}  // namespace game::test
