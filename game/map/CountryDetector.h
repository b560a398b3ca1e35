#pragma once
// Reads, every frame while enabled, which country of the world map lies under the detection
// point (this object's position): it highlights that country, shows its name, and makes it the
// level that Play starts (GameData.CurrentFlag). A completed country pulses towards
// HighlightColor; any other one wears pointMat and gets exactly its old material back when
// released. When the point leaves the country it held, CurrentFlag becomes -1.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/core/ConfigManager.h"
#include "game/core/WorldOwned.h"
#include "game/map/CountryDetection.h"

namespace game {

class CountryDetector : public engine::Component {
public:
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool detected = false;
    };
    static bool& detected() { return WorldOwned<Shared>().detected; }

    void ActiveWhenDetected();
    void DeactiveWhenUndetect();
    // Releases the country for play: CurrentFlag keeps the chosen level.
    void Clear();
    // The ID of the first country named `name`, or -1.
    int GetCurrentLevelByName(const std::string& name) const;

    CountryDetection* countryDetection() const { return _countryDetection.Get(); }

    std::shared_ptr<const CountryConfigCollection> countryConfigCollection;
    engine::MaterialPtr pointMat;
    engine::Color HighlightColor = engine::Color::white;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The map object of the country held now.
    engine::GameObject* Held() const { return _countryDetection->country(); }
    void SetMultiPartHighlight(bool highlight) const;
    // The point query of the detection: of the countries whose colliders hold the point, the
    // one of the smallest shape.
    engine::RaycastHit2D PointQuery(engine::Vector2 point);
    void EndHighlight();

    engine::RaycastHit2D _hit;
    std::vector<engine::Collider2D*> _candidates;
    engine::Ref<CountryDetection> _countryDetection;
    engine::MaterialPtr _oldMaterial;
    engine::TweenHandle _highlightTween;
};

}  // namespace game
