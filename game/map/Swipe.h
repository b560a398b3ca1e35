#pragma once
// Turns a quick tap on the world map (not on an interface element) into a press of the home
// screen's Play button. A press longer than 0.12 s of game time, one that began over the
// interface, or any press while zooming or while `enable` is off does nothing. After an accepted
// tap, taps stay off until the next camera move of the map ends.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/WorldOwned.h"

namespace game {

class Swipe : public engine::Component {
public:
    static constexpr float kTapSeconds = 0.12f;
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool enable = true;
    };
    static bool& enable() { return WorldOwned<Shared>().enable; }
    static void SetEnable(bool value) { enable() = value; }

    // Whether any interface element lies under the screen point.
    static bool IsPointerOverUIObject(engine::Vector2 touchPosition);

    // The home screen's Play handler, wired by the scene.
    std::function<void()> onTap;

protected:
    void Update() override;

private:
    bool isTouchUI = false;
    float holdStartTime = 0;
};

}  // namespace game
