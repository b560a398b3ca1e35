#include "game/merge/DetectLose.h"

#include <algorithm>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdCalls.h"
#include "game/core/Localization.h"
#include "game/core/Sounds.h"
#include "game/merge/Spawner.h"

namespace game {

namespace {

const engine::Color kCalm{1, 1, 1, 0.2f};
const engine::Color kWarning{1, 0, 0, 0.2f};

}  // namespace

void DetectLose::Awake() {
    IsLose() = false;
    colliderBody = gameObject()->GetComponent<engine::Collider2D>();
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void DetectLose::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsLose())
        return;
    colliders.emplace_back(other);
    if (!detectCheck)
        detectCheck = engine::StartCoroutine(this, Check());
}

void DetectLose::OnTriggerExit2D(engine::Collider2D* other) {
    if (IsLose())
        return;
    const auto found =
        std::find(colliders.begin(), colliders.end(), engine::Ref<engine::Collider2D>(other));
    if (found != colliders.end())
        colliders.erase(found);
    if (colliders.empty() && detectCheck) {
        engine::StopCoroutine(detectCheck);
        EnableWarning(false);
        detectCheck = {};
    }
}

engine::Routine DetectLose::Check() {
    co_await engine::Delay(1.0f);
    EnableWarning(true);
    count = kCountTime - 1;
    while (count >= 0) {
        --count;
        co_await engine::Delay(1.0f);
    }
    Lose();
    co_await engine::Delay(1.0f);
    if (Spawner* spawner = Spawner::Instance())
        spawner->SetLoseScore();
    if (scoreText)
        scoreText->SetText(Spawner::IsHighscore() ? Tr("New Score") : Tr("Score"));
    if (PopupLose)
        PopupLose->SetActive(true);
    ads::DestroyBanner();
    ads::ShowMRECsBottom();
}

void DetectLose::Lose() {
    IsLose() = true;
    colliders.clear();
    if (Spawner* spawner = Spawner::Instance())
        spawner->SetEnabled(false);
    EnableWarning(false);
    PlaySfx(Sounds::Wrong);
}

void DetectLose::EnableWarning(bool value) {
    if (value) {
        if (!spriteRenderer)
            return;
        warningTween.Kill();
        warningTween = engine::tween::To(spriteRenderer.Get(), &engine::SpriteRenderer::color,
                                         &engine::SpriteRenderer::SetColor, kWarning, 0.2f)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (warningTween.IsActive()) {
        warningTween.Kill();
        warningTween = {};
        if (spriteRenderer)
            spriteRenderer->SetColor(kCalm);
    }
}

void DetectLose::EnableCollider(bool value) {
    if (colliderBody)
        colliderBody->SetTrigger(!value);
}

}  // namespace game
