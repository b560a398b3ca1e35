#include "game/core/DataManager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/ConfigManager.h"
#include "game/core/SavedState.h"

namespace game {

namespace {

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
    SavedState::Reloaded() -= {this, &DataManager::OnStoreReloaded};
    SavedState::Reloaded() += {this, &DataManager::OnStoreReloaded};
    if (SavedState::Has(saved::gameData)) {
        UpdateData();
    } else {
        CreateNewData();
    }
    _flagPuzzleData = FlagPuzzleData{};
    SavedState::Read(saved::flagPuzzleData, _flagPuzzleData);
    if (SavedState::Has(saved::pendingLevel)) {
        const int pending = SavedState::Get(saved::pendingLevel);
        engine::Log::Info(
            "saved store: level {} was won but the game ended before it was recorded; it is "
            "recorded now",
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
    SavedState::Read(saved::gameData, _gameData);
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
    const std::string aside = SavedState::KeepAside(saved::gameData);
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
    SavedState::Write(saved::gameData, _gameData);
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
    SavedState::Delete(saved::pendingLevel);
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
        SavedState::Set(saved::pendingLevel, level);
    }
}

void DataManager::setCurrentFlagId(int value) {
    _flagPuzzleData.currentCountryId = value;
    SaveFlag();
}

void DataManager::SaveFlag() {
    SavedState::Write(saved::flagPuzzleData, _flagPuzzleData);
}

}  // namespace game
