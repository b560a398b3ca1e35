#pragma once
// The loading screen of the start scene: a bar that fills and a percentage that counts from 0 to
// 100 over the loading time, after a short start delay. Unlike every other view it is visible
// from the first frame: its creation hook leaves the canvas on.

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"

namespace game {

class InitView : public UIView {
public:
    static constexpr float kStartDelay = 0.3f;

    using UIView::Show;
    // Shows the view and runs the bar and the percentage to full over `initTime` seconds.
    void Show(float initTime);

    engine::Ref<engine::ui::Text> _loadingTMP;
    engine::Ref<engine::ui::Image> _loadingBarImage;  // filled; its fill runs from 0 to 1

protected:
    void Awake() override;

private:
    void SetPercent(int percent);

    int percent_ = 0;
};

}  // namespace game
