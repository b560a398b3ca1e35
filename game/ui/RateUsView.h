#pragma once
// A star-row rating screen kept in the Gameplay scene's registry; nothing in the game opens it.
// Choosing a star lights the stars up to it one after another.

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/UIView.h"

namespace game {

class RateUsView : public UIView {
public:
    void ShowRate();
    void OnChooseStar(int star);
    void RateForUs(int count) { rateCount = count; }

    std::vector<engine::Ref<engine::ui::Image>> imgArray;
    engine::Sprite goldStar;
    engine::Sprite silverStar;
    std::vector<engine::Ref<engine::ui::Button>> btnArray;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnRate;
    engine::Ref<engine::RectTransform> _contentPanel;
    int rateCount = 0;
};

}  // namespace game
