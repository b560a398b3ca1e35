#pragma once
// The player's saved state and the quiz's progress: plain records stored as compact JSON text
// with their fields in declaration order (DataManager owns both).
//
//   {"IsMusicOn":true,"IsSoundOn":true,"IsVibrationOn":true,"CurrentFlag":1,"Hints":0,
//    "IsCompleteTutorial":false,"Levels":[]}
//
// A level is a country's ID; Levels lists the completed ones in the order of completion.

#include <vector>

#include "engine/platform/JsonRecord.h"

namespace game {

struct GameData {
    bool IsMusicOn = true;
    bool IsSoundOn = true;
    bool IsVibrationOn = true;
    int CurrentFlag = 1;  // -1: no level selected (the world map's doing)
    int Hints = 0;
    bool IsCompleteTutorial = false;
    std::vector<int> Levels;

    // One more than the most recently completed level (1 after the last country); once every
    // country is done, a random one from 1 to N - 2 of the catalogue's N countries. 1 before the
    // first completed level.
    int GetNextLevel() const;
    bool IsLevelUnlocked() const { return IsLevelUnlocked(CurrentFlag); }
    bool IsLevelUnlocked(int level) const;

    VEXIL_RECORD(GameData, IsMusicOn, IsSoundOn, IsVibrationOn, CurrentFlag, Hints,
                 IsCompleteTutorial, Levels)
};

struct FlagPuzzleData {
    int currentCountryId = 1;  // the quiz's current question

    VEXIL_RECORD(FlagPuzzleData, currentCountryId)
};

}  // namespace game
