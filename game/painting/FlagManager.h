#pragma once
// Spawns the current level's flag and destroys it again; one per Gameplay scene. The flag is a
// child of the manager's object, made from the country's level template.
//
//   FlagManager::Instance()->SpawnCurrentProgressFlag(0);
//   FlagManager::Instance()->CurrentFlag->HandlePaintState();

#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/painting/Flag.h"

namespace game {

class FlagManager : public SingletonMono<FlagManager> {
public:
    // Makes the flag of GameData.CurrentFlag (a random country other than `exception` when no
    // country has that ID) unless a flag already exists, which then stays as it is.
    void SpawnCurrentProgressFlag(int exception);
    void DestroyFlag();
    // Records the country that was painted as completed (and saves), then destroys the flag.
    void OnFlagPaintComplete();

    engine::Ref<Flag> CurrentFlag;
};

}  // namespace game
