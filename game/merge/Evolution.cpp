#include "game/merge/Evolution.h"

namespace game {

void Evolution::SetImage(int flagId) {
    if (flagId < 0 || flagId >= static_cast<int>(iconSprites.size()))
        return;
    nextTypeSprite = iconSprites[flagId];
    if (isFirst) {
        if (currentTypeImage)
            currentTypeImage->SetSprite(nextTypeSprite);
        isFirst = false;
        return;
    }
    if (!currentTypeImage || !nextTypeImage)
        return;
    slide_.Kill();
    currentTypeImage->gameObject()->rectTransform()->SetAnchoredPosition({0, 0});
    currentTypeImage->SetSprite(nextTypeImage->sprite());
    nextTypeImage->SetSprite(nextTypeSprite);
    slide_ = engine::tween::AnchorPosX(currentTypeImage->gameObject()->rectTransform(), 100, 0.25f)
                 .SetEase(engine::Ease::OutBack);
}

}  // namespace game
