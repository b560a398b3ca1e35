#pragma once
// The one country of the world map drawn with extra parts (islands outside its main shape): the
// parts take the country's ground colour, or the highlight colour while it is detected.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Vietnam : public engine::Component {
public:
    // The catalogue ID of the multi-part country: every check for it compares with this.
    static constexpr int ID = 35;

    void SetGroundColor();
    void SetHighlightColor();

    std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
    // 0: ground while not completed, 1: ground once completed, 2: highlight.
    std::vector<engine::Color> Colors;

protected:
    void Awake() override { SetGroundColor(); }

private:
    void Paint(engine::Color color);
};

}  // namespace game
