#include "game/core/DataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StoredRecord.h"

namespace game {

namespace {

// Whether every stored field came through: no unknown field, no value that had to be dropped.
template <class T>
bool ReadWhole(std::string_view text, const T& record) {
    const auto stored = nlohmann::ordered_json::parse(text, nullptr, false);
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

}  // namespace

void DataManager::Init() {
    if (engine::Prefs::HasKey(DATA_KEY)) {
        UpdateData();
    } else {
        CreateNewData();
    }
    _flagPuzzleData = FlagPuzzleData{};
    ReadRecord(FLAGPUZZLE_DATA_KEY, _flagPuzzleData);
}

void DataManager::UpdateData() {
    CreateNewData();
    ReadRecord(DATA_KEY, _gameData);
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

bool DataManager::SpendHint() {
    if (_gameData.Hints <= 0) {
        return false;
    }
    _gameData.Hints -= 1;
    Save();
    return true;
}

void DataManager::HandleCompleteLevel(int levelCompleted) {
    if (_gameData.IsLevelUnlocked(levelCompleted)) {
        return;
    }
    _gameData.Levels.push_back(levelCompleted);
    Save();
}

void DataManager::setCurrentFlagId(int value) {
    _flagPuzzleData.currentCountryId = value;
    SaveFlag();
}

void DataManager::SaveFlag() {
    engine::WriteStoredRecord(engine::Prefs::Store(), FLAGPUZZLE_DATA_KEY, _flagPuzzleData);
}

}  // namespace game
