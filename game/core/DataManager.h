#pragma once
// The owner of the saved state. It lives on the game's surviving object (the start scene puts it
// beside GameManager), because Init runs only during boot.
//
// Callers change GameData's fields directly and call Save when the change is to be kept; Save
// writes the whole record under DATA_KEY at once.
//
// Both records are read and written through SavedState, which says how unusable text is kept.

#include <string_view>

#include "engine/events/Event.h"
#include "game/core/GameData.h"
#include "game/core/SavedState.h"
#include "game/core/Singleton.h"

namespace game {

class DataManager : public SingletonMono<DataManager> {
public:
    static constexpr std::string_view DATA_KEY = saved::gameData.name;
    static constexpr std::string_view FLAGPUZZLE_DATA_KEY = saved::flagPuzzleData.name;

    // Loads both records, or starts new ones (stored by the first save).
    void Init();
    void UpdateData();
    void CreateNewData();
    void Save();

    // Adds hints, tells the hint counters and saves.
    void GainHint(int value);
    // Takes one hint, if there is one, and saves at once: quitting must not give it back.
    bool SpendHint();
    int GetHint() const { return _gameData.Hints; }
    // Records a level once and saves; a level already recorded changes nothing.
    void HandleCompleteLevel(int levelCompleted);
    // Marks a won level as pending (stored at once) until HandleCompleteLevel records it.
    void SetPendingLevel(int level);

    int getCurrentFlagId() const { return _flagPuzzleData.currentCountryId; }
    void setCurrentFlagId(int value);
    void SaveFlag();

    GameData& gameData() { return _gameData; }
    const FlagPuzzleData& flagPuzzleData() const { return _flagPuzzleData; }

    // Raised by GainHint after the count changed; the home screen's counter listens.
    engine::Event<> HintGained;

private:
    void OnStoreReloaded();
    void DropUnknownLevels();

    GameData _gameData;
    FlagPuzzleData _flagPuzzleData;
};

}  // namespace game
