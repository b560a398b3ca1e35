#pragma once
// Counts merges that follow one another closely: a run goes on while each merge comes within
// CoyoteComboTime of the one before, and every merge of a run after its first floats a combo
// picture up over the box. Decoration only: the score does not depend on it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace game {

class MergeCombo : public engine::Component {
public:
    int ComboCount = 0;
    float CoyoteComboTime = 0.5f;
    float duration = 0;  // seconds left in the current run
    // The floating picture: a builder of an object with a SpriteRenderer.
    engine::Template comboImage;
    std::vector<engine::Sprite> texts;  // one is drawn at random for each picture

    // Called by the spawner for every merge, before it scores.
    void Count();

protected:
    void Update() override;
};

}  // namespace game
