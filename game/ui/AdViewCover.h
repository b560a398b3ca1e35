#pragma once
// Keeps the medium rectangle from being drawn over the views listed in the scene's layout: the
// ones a player can open over a popup that shows one (Settings) and the no-internet screen. While
// any of them shows, the ad facade holds a shown MREC back; when the last one goes, the MREC
// that its popup still asks for comes back. One in each scene that has such views; the hold ends
// with the scene.

#include <vector>

#include "engine/core/Component.h"
#include "game/core/UIView.h"

namespace game {

class AdViewCover : public engine::Component {
public:
    std::vector<engine::Ref<UIView>> coveringViews;

protected:
    // After the frame's handlers, before the ads are drawn.
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool holding_ = false;
};

}  // namespace game
