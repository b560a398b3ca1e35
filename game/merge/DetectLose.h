#pragma once
// The lose zone across the top of the box: a trigger that watches the flags inside it. Once the
// zone has been occupied without a break for a second it blinks red; at six seconds the game is
// lost, and a second later the lose popup shows the final score. Emptying the zone before that
// cancels the check and the warning.

#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/WorldOwned.h"

namespace game {

class DetectLose : public engine::Component,
                   public engine::ITriggerEnter2D,
                   public engine::ITriggerExit2D {
public:
    static constexpr int kCountTime = 5;

    // The game is lost; cleared when the zone is made with the scene.
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool IsLose = false;
    };
    static bool& IsLose() { return WorldOwned<Shared>().IsLose; }

    engine::Ref<engine::ui::Text> scoreText;  // "New Score" or "Score" on the lose popup
    engine::Ref<engine::GameObject> PopupLose;

    engine::Ref<engine::Collider2D> colliderBody;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // One entry per entry event, so a collider can be listed more than once.
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    int count = 0;
    engine::RoutineHandle detectCheck;
    engine::TweenHandle warningTween;

    bool detected() const { return !colliders.empty(); }

    void Lose();
    void EnableWarning(bool value);
    void EnableCollider(bool value);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void Awake() override;

private:
    engine::Routine Check();
};

}  // namespace game
