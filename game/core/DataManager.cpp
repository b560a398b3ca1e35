#include "game/core/DataManager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StoredRecord.h"
#include "game/core/ConfigManager.h"

namespace game {

namespace {

// Whether every stored field came through: no unknown field, no value that had to be dropped.
template <class T>
bool ReadWhole(std::string_view text, const T& record) {
    const auto stored = engine::ParseJsonText<nlohmann::ordered_json>(text);
    const auto read = nlohmann::ordered_json::parse(engine::ToJson(record));
    return std::all_of(stored.items().begin(), stored.items().end(), [&](const auto& field) {
        const auto kept = read.find(field.key());
        return kept != read.end() && *kept == field.value();
    });
}

// The record under `key` when there is one; otherwise `record` keeps its defaults. Text that
// is not a record, or only partly one, is kept aside before anything can overwrite it.
template <class T>
void ReadRecord(std::string_view key, T& record) {
    engine::KeyValueStore& store = engine::Prefs::Store();
    T read;
    if (!engine::ReadStoredRecord(store, key, read)) {
        // Unusable text was kept aside: a sound record takes its place at once, so the next
        // launch does not keep it aside again.
        if (store.HasKey(key)) {
            engine::WriteStoredRecord(store, key, record);
        }
        return;
    }
    if (!ReadWhole(store.GetString(key), read)) {
        const std::string aside = store.KeepAside(key);
        engine::Log::Error("saved store: \"{}\" was not read whole; its text is kept under \"{}\"",
                           key, aside);
        engine::WriteStoredRecord(store, key, read);
    }
    record = std::move(read);
}

// The catalogue's size, which bounds every level id; unbounded before a catalogue is given.
int CountryCount() {
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    return countries ? static_cast<int>(countries->Configs.size())
                     : std::numeric_limits<int>::max();
}

}  // namespace

void DataManager::Init() {
    // Read again when this copy of the game comes to hold the data folder late (another copy
    // held it at the start): what that copy saved is what this one goes on from.
    engine::Prefs::Reloaded() -= {this, &DataManager::OnStoreReloaded};
    engine::Prefs::Reloaded() += {this, &DataManager::OnStoreReloaded};
    if (engine::Prefs::HasKey(DATA_KEY)) {
        UpdateData();
    } else {
        CreateNewData();
    }
    _flagPuzzleData = FlagPuzzleData{};
    ReadRecord(FLAGPUZZLE_DATA_KEY, _flagPuzzleData);
    if (engine::Prefs::HasKey(PENDING_LEVEL_KEY)) {
        const int pending = engine::Prefs::GetInt(PENDING_LEVEL_KEY, 0);
        engine::Log::Info(
            "saved store: level {} was won but the game ended before it was "
            "recorded; it is recorded now",
            pending);
        HandleCompleteLevel(pending);  // range-checked like any stored level
    }
}

void DataManager::OnStoreReloaded() {
    Init();
    HintGained.Invoke();  // the counters show the count read
}

void DataManager::UpdateData() {
    CreateNewData();
    ReadRecord(DATA_KEY, _gameData);
    DropUnknownLevels();
}

// A level is a country of the catalogue, recorded once: anything else in the stored list (a
// negative id, one past the last country, a repeat) is dropped with a line each, and the text as
// it was is kept aside first.
void DataManager::DropUnknownLevels() {
    const int countryCount = CountryCount();
    std::vector<int> kept;
    for (const int level : _gameData.Levels) {
        if (level < 1 || level > countryCount) {
            engine::Log::Warn("GameData.Levels: {} is no country's ID; it is dropped", level);
        } else if (std::find(kept.begin(), kept.end(), level) != kept.end()) {
            engine::Log::Warn("GameData.Levels: {} is listed twice; the repeat is dropped", level);
        } else {
            kept.push_back(level);
        }
    }
    if (kept.size() == _gameData.Levels.size()) {
        return;
    }
    engine::KeyValueStore& store = engine::Prefs::Store();
    const std::string aside = store.KeepAside(DATA_KEY);
    engine::Log::Error(
        "saved store: \"{}\" listed levels that are none; its text is kept under "
        "\"{}\"",
        DATA_KEY, aside);
    _gameData.Levels = std::move(kept);
    Save();
}

void DataManager::CreateNewData() {
    _gameData = GameData{};
}

void DataManager::Save() {
    engine::WriteStoredRecord(engine::Prefs::Store(), DATA_KEY, _gameData);
}

void DataManager::GainHint(int value) {
    _gameData.Hints = engine::Mathf::SaturatingAdd(_gameData.Hints, value);
    HintGained.Invoke();
    Save();
}

void DataManager::HandleCompleteLevel(int levelCompleted) {
    engine::Prefs::DeleteKey(PENDING_LEVEL_KEY);
    if (_gameData.IsLevelUnlocked(levelCompleted)) {
        return;
    }
    if (levelCompleted < 1 || levelCompleted > CountryCount()) {
        engine::Log::Warn("completion: {} is no country's ID; nothing is recorded", levelCompleted);
        return;
    }
    _gameData.Levels.push_back(levelCompleted);
    Save();
}

void DataManager::SetPendingLevel(int level) {
    if (!_gameData.IsLevelUnlocked(level)) {
        engine::Prefs::SetInt(PENDING_LEVEL_KEY, level);
    }
}

void DataManager::setCurrentFlagId(int value) {
    _flagPuzzleData.currentCountryId = value;
    SaveFlag();
}

void DataManager::SaveFlag() {
    engine::WriteStoredRecord(engine::Prefs::Store(), FLAGPUZZLE_DATA_KEY, _flagPuzzleData);
}

}  // namespace game
