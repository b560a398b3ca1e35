#include "game/ui/DailyGiftBox.h"

namespace game {

void DailyGiftBox::OnEnable() {
    transform()->SetLocalRotation(-6);
    _rock = engine::tween::LocalRotate(transform(), 6, 0.6f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void DailyGiftBox::OnDisable() {
    _rock.Kill();
    transform()->SetLocalRotation(0);
}

}  // namespace game
