#pragma once
// The idle rocking of one gift box in the daily gift popup: it rocks while enabled and rests
// upright once disabled (the popup disables it when no gift is ready).

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class DailyGiftBox : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle _rock;
};

}  // namespace game
