#pragma once
// One flag piece of the merge game: a round flag with a 2D body and a collider. It grows in when
// it is made, falls when the player drops it, and merges with a touching flag of the same level:
// both slide to their midpoint and vanish while the spawner makes one flag of the next level
// there. Level 10 never merges.
//
// A template starts with its body not simulated and its collider off, so a held flag neither falls
// nor collides; Drop turns both on. The object's tag is "MergeFlag{Id}".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class MergeFlag : public engine::Component, public engine::ICollisionEnter2D {
public:
    static constexpr int kMaxLevel = 10;
    static std::string TagOf(int level) { return "MergeFlag" + std::to_string(level); }

    int Id = 0;
    std::vector<engine::Sprite> sprites;  // entry 0 is shown when the flag is made

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Rigidbody2D> rigidbody2d;
    engine::Ref<engine::Collider2D> collider2d;
    engine::Ref<engine::GameObject> vfx;  // the merge effect: the first child

    bool CanDrop = false;    // the grow-in is over: the spawner may drop it
    bool isCollide = false;  // the first contact's sound has played
    bool canMerge = true;    // cleared when it starts merging
    engine::TweenHandle t1;  // the current grow-in

    // The held flag's grow-in; droppable once it ends.
    void Appear();
    // Falls and collides from now on, no longer following the drop point.
    void Drop();
    // The merged flag's grow-in, colliding from the start, with its effect.
    void MergedAppear();
    void DespawnVfx();
    // This flag's half of a merge: it slides to `midpoint` and is destroyed; `OnMergedDone` (if
    // any) runs just before.
    void Merge(engine::Vector2 midpoint, std::function<void()> OnMergedDone);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
};

}  // namespace game
