#include "game/ui/AdViewCover.h"

#include <algorithm>

#include "game/ads/AdsManager.h"

namespace game {

namespace {

void HoldBack(bool heldBack) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->HoldBackMRECs(heldBack);
    }
}

}  // namespace

void AdViewCover::LateUpdate() {
    const bool covered =
        std::any_of(coveringViews.begin(), coveringViews.end(),
                    [](const engine::Ref<UIView>& view) { return view && view->isShowing(); });
    if (covered != holding_) {
        holding_ = covered;
        HoldBack(covered);
    }
}

void AdViewCover::OnDisable() {
    if (holding_) {
        holding_ = false;
        HoldBack(false);
    }
}

}  // namespace game
