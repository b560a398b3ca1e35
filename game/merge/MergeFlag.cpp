#include "game/merge/MergeFlag.h"

#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "game/core/Sounds.h"
#include "game/merge/DetectLose.h"
#include "game/merge/Spawner.h"

namespace game {

using engine::Vector3;

void MergeFlag::Awake() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    rigidbody2d = gameObject()->GetComponent<engine::Rigidbody2D>();
    collider2d = gameObject()->GetComponent<engine::Collider2D>();
    if (spriteRenderer && !sprites.empty()) {
        spriteRenderer->SetSprite(sprites[0]);
    }
}

void MergeFlag::Appear() {
    transform()->SetLocalScale({0.4f, 0.4f, 0});
    t1 = engine::tween::Scale(transform(), Vector3{1, 1, 0}, 0.2f)
             .SetEase(engine::Ease::OutBack)
             .OnComplete([self = engine::Ref<MergeFlag>(this)] {
                 if (self)
                     self->CanDrop = true;
             });
}

void MergeFlag::Drop() {
    PlaySfx(Sounds::Drop);
    if (rigidbody2d)
        rigidbody2d->SetSimulated(true);
    if (collider2d)
        collider2d->SetEnabled(true);
    engine::Transform* dropPoint = transform()->parent();
    transform()->SetParent(dropPoint ? dropPoint->parent() : nullptr);
}

void MergeFlag::MergedAppear() {
    if (transform()->childCount() > 0) {
        vfx = transform()->GetChild(0)->gameObject();
        vfx->transform()->SetParent(transform()->parent());
        vfx->SetActive(true);
    }
    engine::Invoke(this, &MergeFlag::DespawnVfx, 1.0f);
    PlaySfx(Sounds::Merge);
    if (collider2d)
        collider2d->SetEnabled(true);
    if (rigidbody2d)
        rigidbody2d->SetSimulated(true);
    transform()->SetLocalScale({0.6f, 0.6f, 0});
    t1 = engine::tween::Scale(transform(), Vector3{1, 1, 0}, 0.4f).SetEase(engine::Ease::OutBack);
}

void MergeFlag::DespawnVfx() {
    if (vfx)
        engine::Object::Destroy(vfx.Get());
}

void MergeFlag::Merge(engine::Vector2 midpoint, std::function<void()> OnMergedDone) {
    t1.Kill();
    canMerge = false;
    if (collider2d)
        collider2d->SetEnabled(false);
    if (rigidbody2d)
        rigidbody2d->SetSimulated(false);
    engine::tween::Scale(transform(), Vector3{0.6f, 0.6f, 0}, 0.1f);
    engine::tween::Move(transform(), Vector3{midpoint.x, midpoint.y, 0}, 0.1f)
        .OnComplete([self = engine::Ref<MergeFlag>(this), done = std::move(OnMergedDone)] {
            if (done)
                done();
            if (self)
                engine::Object::Destroy(self->gameObject());
        });
}

void MergeFlag::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isCollide) {
        PlaySfx(Sounds::Collide);
        isCollide = true;
    }
    if (!canMerge || DetectLose::IsLose() || Id == kMaxLevel)
        return;
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(TagOf(Id)))
        return;
    MergeFlag* other = collision.gameObject->GetComponent<MergeFlag>();
    // A flag already merging with a third one is spoken for: merging it again would make two new
    // flags out of three.
    if (other == nullptr || !other->canMerge)
        return;

    const engine::Vector3 mine = transform()->position();
    const engine::Vector3 theirs = other->transform()->position();
    const engine::Vector2 midpoint{(mine.x + theirs.x) / 2, (mine.y + theirs.y) / 2};
    const int next = Id + 1;
    Merge(midpoint, [next, midpoint] {
        if (Spawner* spawner = Spawner::Instance())
            spawner->SpawnMergedFlag(next, midpoint);
    });
    other->Merge(midpoint, nullptr);
}

}  // namespace game
