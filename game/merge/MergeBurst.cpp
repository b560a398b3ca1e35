#include "game/merge/MergeBurst.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void MergeBurst::OnEnable() {
    const engine::Vector3 full = transform()->localScale();
    transform()->SetLocalScale(full * 0.5f);
    engine::tween::Scale(transform(), full * 1.2f, seconds).SetEase(engine::Ease::OutCubic);
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        sprite->SetColor(sprite->color().WithAlpha(1));
        engine::tween::Fade(sprite, &engine::SpriteRenderer::color,
                            &engine::SpriteRenderer::SetColor, 0.0f, seconds)
            .SetEase(engine::Ease::InQuad);
    }
}

}  // namespace game
