#pragma once
// The merge effect's motion: when shown, the burst swells from half its size and fades out, so
// the second it stays on screen reads as a pop rather than a still picture.

#include "engine/core/Component.h"

namespace game {

class MergeBurst : public engine::Component {
public:
    float seconds = 0.45f;

protected:
    void OnEnable() override;
};

}  // namespace game
