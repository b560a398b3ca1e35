#pragma once
// The aiming line below the drop point: from this object straight down to the first collider
// within 20 units (the lose zone is on a layer the ray ignores), or 20 units long.

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"

namespace game {

class LineDrop : public engine::Component {
public:
    static constexpr float kLength = 20;
    // The layer of objects the aiming ray passes through.
    static constexpr int kIgnoreRaycastLayer = 2;

    engine::Ref<engine::LineRenderer> LineRenderer;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
