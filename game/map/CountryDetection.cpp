/*
 * Puts materials on a country's shape and plays the fade that reveals its flag. Highlight goes
 * through SetMaterial, which adds the flag's picture if it is still lacking, then has MapManager
 * lift the country until the tween completes. Awake has to find the renderer first: without it
 * SetMaterial and Highlight do nothing.
 */
#include "game/map/CountryDetection.h"

#include "engine/core/GameObject.h"
#include "game/map/MapManager.h"

namespace game {

engine::TweenHandle MaterialColor(engine::MeshRenderer* renderer, engine::Color to,
                                  float duration) {
    return engine::tween::To(
        renderer, [](engine::MeshRenderer& r) { return r.material()->color(); },
        [](engine::MeshRenderer& r, engine::Color color) { r.material()->SetColor(color); }, to,
        duration);
}

void CountryDetection::Awake() {
    MeshRenderer = GetComponentInParent<engine::MeshRenderer>(true);
}

void CountryDetection::SetMaterial(engine::MaterialPtr material) {
    if (!material || !MeshRenderer)
        return;
    // Once the texture is set, later calls skip the drawing.
    if (material == FlagMaterial && !material->mainTexture() && flagPicture) {
        material->SetMainTexture(flagPicture());
    }
    MeshRenderer->SetMaterial(std::move(material));
}

engine::MaterialPtr CountryDetection::GetCurrentMaterial() const {
    return MeshRenderer ? MeshRenderer->material() : nullptr;
}

void CountryDetection::Highlight() {
    if (!MeshRenderer)
        return;
    // Read before the swap: afterwards the current material is the flag's, and the fade would not
    // start from the ground tint.
    const engine::Color tint = GetCurrentMaterial()->color();
    SetMaterial(FlagMaterial);
    GetCurrentMaterial()->SetColor(tint);
    // Changing every frame, the fading country is drawn on its own, outside the map's picture.
    MapManager* map = MapManager::Instance();
    map->Lift(country());
    _reveal.Kill();
    _reveal =
        MaterialColor(MeshRenderer.Get(), engine::Color::white, 1.0f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([map = engine::Ref<MapManager>(map), country = engine::Ref(country())] {
                if (map && country)
                    map->Settle(country.Get());
            });
}

}  // namespace game
