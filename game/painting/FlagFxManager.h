#pragma once
// The win and lose effects of one flag, a component of its template: the tick and the burst of
// a right flag, the mark of a wrong one. Both effects are fire-and-forget routines of this
// component, so they end with the flag.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIParticleBurst.h"

namespace game {

class FlagFxManager : public engine::Component {
public:
    // The tick and burst; the tick stays `time` seconds.
    void PlayWinFx(float time);
    // The mark of a wrong flag, for `time` seconds.
    void PlayLoseFx(float time);

    engine::Ref<engine::GameObject> _winTick;
    engine::Ref<engine::ui::UIParticleBurst> _winFx;
    engine::Ref<engine::GameObject> _loseFX;

private:
    engine::Routine WinFx(float time);
    engine::Routine LoseFx(float time);
};

}  // namespace game
