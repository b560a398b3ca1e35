#pragma once
// The world map behind the home screen: the table of country map objects, the camera's glide to
// the next level's country, the reveal of countries completed since the map was last shown, and
// the name label of the detected country. Lives as long as the Gameplay scene.
//
// The home screen calls MoveCameraPosition(2) each time it is shown after Play was accepted, and
// MoveCameraPosition(-1) otherwise (instant); the painting screen calls DisableMapElement when it
// shows. Play is ignored while IsMoving.
//
// The unchanging map is drawn once into a cached picture (the WorldCache on the map's root);
// a country that changes every frame (a reveal's fade, a pulse) is lifted out of it onto
// liveTransform and settled back when it is still again.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigManager.h"
#include "game/core/Singleton.h"
#include "game/core/WorldOwned.h"
#include "game/map/CountryDetector.h"

namespace game {

class MapManager : public SingletonMono<MapManager> {
public:
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool IsMoving = false;
    };
    static bool& IsMoving() { return WorldOwned<Shared>().IsMoving; }
    static constexpr float kRevealDelay = 2.0f;   // the reveal plays before the glide
    static constexpr float kArrivalPause = 0.4f;  // real time, before the map takes taps again

    void Load();
    void MoveCameraPosition(float duration);
    // The country of GameData.CurrentFlag, or null when the map has none.
    engine::Transform* GetCurrentCountry() const;
    void DisableMapElement();
    // Glides the camera out until the whole world is in view (every country in colour, once the
    // last one is completed); the next MoveCameraPosition brings it back to a country.
    void ShowWholeWorld();
    static constexpr float kWholeWorldSize = 60;  // the camera's half height, world units
    void SetActive(bool value, const std::string& name);

    // Takes a country out of the cached picture, and puts it back (as often as it was taken).
    void Lift(engine::GameObject* country);
    void Settle(engine::GameObject* country);

    // The mesh renderer of the country with that ID, or null.
    engine::MeshRenderer* CountryObject(int id) const;

    engine::Ref<engine::Transform> WorldMapTransform;
    engine::Ref<engine::Transform> liveTransform;
    engine::Ref<engine::Transform> CameraMap;
    engine::Ref<engine::Transform> localPoint;
    engine::Ref<engine::GameObject> ButtonPlay;
    engine::Ref<engine::GameObject> CountryNameObject;
    engine::Ref<engine::ui::Text> CountryName;
    std::shared_ptr<const CountryConfigCollection> ConfigData;
    engine::Ref<CountryDetector> countryDetector;

protected:
    void Awake() override { Load(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Step 7 of a move: arrived, and a moment later everything is back on.
    void Arrived();
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    std::map<int, engine::Ref<engine::MeshRenderer>> countryObjects;
    struct Lifted {
        engine::ObjectId country;
        int times = 0;  // how often it was taken
    };
    std::vector<Lifted> lifted_;
    // The English name of the country the label shows, so a switch of language renames it.
    std::string shownName_;
    void ShowName();
    bool isFirstShow = true;
    bool highlightCountry = false;
    engine::TweenHandle move_;
};

}  // namespace game
