#include "game/ui/RateUsView.h"

#include "engine/tween/Tween.h"

namespace game {

void RateUsView::ShowRate() {
    gameObject()->SetActive(true);
}

void RateUsView::OnChooseStar(int star) {
    constexpr float kStarInterval = 0.1f;
    rateCount = star;
    for (int i = 0; i < static_cast<int>(imgArray.size()); ++i) {
        engine::tween::DelayedCall(kStarInterval * static_cast<float>(i), [image = imgArray[i],
                                                                           lit = i <= star, this] {
            if (image)
                image->SetSprite(lit ? goldStar : silverStar);
        }).SetTarget(this);
    }
}

}  // namespace game
