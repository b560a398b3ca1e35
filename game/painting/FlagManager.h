#pragma once
// Spawns the current level's flag and destroys it again; one per Gameplay scene. The flag is a
// child of the manager's object, made from the country's level template.
//
//   FlagManager::Instance()->SpawnCurrentProgressFlag(0);
//   FlagManager::Instance()->CurrentFlag->HandlePaintState();
//
// Play asks PrepareCurrentProgressFlag first and spawns once it answers true, so that a level
// whose pictures were not drawn ahead never rasterises them in a frame.

#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/painting/Flag.h"

namespace game {

class FlagManager : public SingletonMono<FlagManager> {
public:
    // Makes the flag of GameData.CurrentFlag (a random country other than `exception` when no
    // country has that ID) unless a flag already exists, which then stays as it is.
    void SpawnCurrentProgressFlag(int exception);
    // True when SpawnCurrentProgressFlag would rasterise nothing of the level's own: a flag is
    // there already, the level's pictures are drawn ahead, or it has none to draw. Otherwise has
    // a worker draw them (once) and answers false until they have come.
    bool PrepareCurrentProgressFlag() const;
    void DestroyFlag();
    // Records the country that was painted as completed (and saves), then destroys the flag.
    void OnFlagPaintComplete();

    engine::Ref<Flag> CurrentFlag;
};

}  // namespace game
