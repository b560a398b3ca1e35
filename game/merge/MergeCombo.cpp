#include "game/merge/MergeCombo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

engine::TweenHandle FadeSprite(engine::SpriteRenderer* sprite, float alpha, float seconds) {
    return engine::tween::Fade(sprite, &engine::SpriteRenderer::color,
                               &engine::SpriteRenderer::SetColor, alpha, seconds);
}

}  // namespace

void MergeCombo::Count() {
    ++ComboCount;
    duration = CoyoteComboTime;
    if (ComboCount < 2)
        return;

    engine::GameObject* picture = engine::Instantiate(comboImage, transform());
    if (picture == nullptr)
        return;
    const float x = engine::Random::Range(-2.0f, 2.0f);
    const float y = engine::Random::Range(-5.0f, 0.0f);
    picture->transform()->SetPosition({x, y, 0});
    auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
    if (sprite && !texts.empty()) {
        sprite->SetSprite(texts[engine::Random::Range(0, static_cast<int>(texts.size()))]);
    }
    engine::Transform* moved = picture->transform();
    engine::tween::Scale(moved, engine::Vector3{0.8f, 0.8f, 0}, 0.25f)
        .SetEase(engine::Ease::OutBack);
    engine::tween::MoveY(moved, y + 0.8f, 0.7f);
    if (sprite) {
        FadeSprite(sprite, 0, 0.2f)
            .SetDelay(0.5f)
            .OnComplete([ref = engine::Ref<engine::GameObject>(picture)] {
                if (ref)
                    engine::Object::Destroy(ref.Get());
            });
    } else {
        engine::Object::Destroy(picture, 0.7f);
    }
}

void MergeCombo::Update() {
    if (duration > 0) {
        duration -= engine::Time::deltaTime();
        if (duration <= 0)
            ComboCount = 0;
    }
}

}  // namespace game
