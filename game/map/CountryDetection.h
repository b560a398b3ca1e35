#pragma once
// Sits on the collider child of each country of the world map: the country's shape (the nearest
// mesh renderer at or above it) and the material that lays the country's flag over that shape.
// The flag's picture is rasterised the first time the flag is shown (most countries never are).

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

// A tween of a renderer's own material colour, bound to the renderer.
engine::TweenHandle MaterialColor(engine::MeshRenderer* renderer, engine::Color to, float duration);

class CountryDetection : public engine::Component {
public:
    // A missing material leaves the shape as it is.
    void SetMaterial(engine::MaterialPtr material);
    // The shape's own material (made its own copy on first access).
    engine::MaterialPtr GetCurrentMaterial() const;
    // The reveal of a newly completed country: its flag fades in from the ground tint in 1 s.
    void Highlight();
    engine::GameObject* country() const {
        return gameObject()->transform()->parent()->gameObject();
    }

    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::MaterialPtr FlagMaterial;
    // Draws the flag's picture when FlagMaterial is first put on the shape; empty in tests.
    std::function<engine::TexturePtr()> flagPicture;
    // The area of the country's shape in square world units: where the colliders of several
    // countries hold the detection point (a micro-state inside its neighbour's coarse outline, or
    // in the hit area that keeps a tiny shape findable), the smallest country is the one there.
    float area = 0;

protected:
    void Awake() override;

private:
    engine::TweenHandle _reveal;
};

}  // namespace game
