#pragma once
// The game's test world for the services: the objects that keep themselves for the whole run
// are destroyed at the end of each run, so the next run (or test) starts without them.

#include "tests/game/core/GameWorld.h"

namespace game::test {

class ServicesWorld : public GameWorld {
protected:
    ~ServicesWorld() override { EndRun(); }

    void EndRun() {
        for (engine::GameObject* kept :
             engine::SceneManager::keepAliveScene()->GetRootGameObjects()) {
            engine::Object::Destroy(kept);
        }
        Step();
    }
};

}  // namespace game::test
