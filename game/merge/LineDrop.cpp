#include "game/merge/LineDrop.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace game {

void LineDrop::Awake() {
    LineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
}

void LineDrop::Update() {
    if (!LineRenderer)
        return;
    const engine::Vector3 from = transform()->position();
    const engine::Vector2 origin{from.x, from.y};
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        origin, {0, -1}, kLength, engine::Physics2D::kAllLayers & ~(1 << kIgnoreRaycastLayer));
    const engine::Vector3 to = hit ? engine::Vector3{hit.point.x, hit.point.y, 0}
                                   : engine::Vector3{from.x, from.y - kLength, 0};
    LineRenderer->SetPositions({from.x, from.y, 0}, to);
}

}  // namespace game
