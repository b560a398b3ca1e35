#include "game/core/InitView.h"

#include <fmt/format.h>
#include "game/core/Localization.h"

namespace game {

using engine::ui::Image;

void InitView::Awake() {
    FindCanvas();
}

void InitView::Show(float initTime) {
    UIView::Show();
    if (_loadingBarImage) {
        _loadingBarImage->SetFillAmount(0);
        engine::tween::To(_loadingBarImage.Get(), &Image::fillAmount, &Image::SetFillAmount, 1.0f,
                          initTime)
            .SetDelay(kStartDelay)
            .SetEase(engine::Ease::Linear);
    }
    engine::tween::To(
        this, [](const InitView& view) { return view.percent_; },
        [](InitView& view, int percent) { view.SetPercent(percent); }, 100, initTime)
        .SetDelay(kStartDelay)
        .SetEase(engine::Ease::Linear);
}

void InitView::SetPercent(int percent) {
    percent_ = percent;
    if (_loadingTMP) {
        // The bar is full some seconds before the game has started: say it is still at work (the
        // spinner keeps turning) rather than leaving "100%" standing.
        _loadingTMP->SetText(percent >= 100
                                 ? Tr("Starting…")
                                 : fmt::format(fmt::runtime(Tr("Loading\n {0}%")), percent));
    }
}

}  // namespace game
