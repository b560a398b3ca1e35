#pragma once
// Starts the social network's client and sends its app-activation event; while the client's own
// screens cover the game, the game is paused. Keeps its object for the whole run.

#include "engine/core/Component.h"

namespace game {

class SocialManager : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
