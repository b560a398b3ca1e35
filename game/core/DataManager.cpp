#include "game/core/DataManager.h"

#include "engine/core/Math.h"
#include "game/core/SavedState.h"

namespace game {

void DataManager::Init() {
    if (SavedState::Has(saved::gameData)) {
        UpdateData();
    } else {
        CreateNewData();
    }
    _flagPuzzleData = FlagPuzzleData{};
    SavedState::Read(saved::flagPuzzleData, _flagPuzzleData);
}

void DataManager::UpdateData() {
    CreateNewData();
    SavedState::Read(saved::gameData, _gameData);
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
    SavedState::Write(saved::flagPuzzleData, _flagPuzzleData);
}

}  // namespace game
