/*
 * Turns its camera off while a listed view is showing, and on again when none is.
 */
#include "game/map/MapCover.h"

#include <algorithm>

namespace game {

void MapCover::Awake() {
    camera_ = GetComponent<engine::Camera>();
}

void MapCover::LateUpdate() {
    if (!camera_) {
        return;
    }
    const bool covered =
        std::any_of(coveringViews.begin(), coveringViews.end(),
                    [](const engine::Ref<UIView>& view) { return view && view->isShowing(); });
    // Equal values mean the camera is in the wrong state, so it is switched only on a change.
    if (camera_->enabled() == covered) {
        camera_->SetEnabled(!covered);
    }
}

}  // namespace game
