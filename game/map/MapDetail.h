#pragma once
// Keeps the world map as detailed as the zoom needs and no more: when the camera's size changes
// it gives every shape the coarsest level of detail that still looks right at that zoom, and
// redraws the borders a constant number of pixels wide; shapes far from the view are switched
// off, so that drawing the cached picture again costs only what lies near the camera. Sits on the
// map's root; its shapes are filled by the scene.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/map/MapMeshes.h"
#include "game/map/MapShapes.h"

namespace game {

class MapDetail : public engine::Component {
public:
    // A shape's levels, made the first time the zoom asks for them.
    struct Shape {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<const MapMesh*> sources;  // one per level, finest first
        MapBounds uvBounds;
        engine::Vector2 origin;
        engine::Rect area;  // in world units
        std::vector<engine::MeshPtr> made;
        // The mesh of `level`, made now if need be.
        const engine::MeshPtr& Level(int level, MapScale scale);
    };
    // The outlines drawn as borders, one per level.
    struct Outline {
        std::vector<const MapMesh*> meshes;
    };

    std::shared_ptr<const MapShapes> map;
    MapScale scale;
    std::vector<Shape> shapes;
    std::vector<Outline> outlines;
    // The borders, a renderer per tile of the grid.
    TileGrid borderGrid;
    std::vector<engine::Ref<engine::MeshRenderer>> borders;
    float borderPixels = 1.5f;
    // Screen pixels per level tolerance: above 1, coarser shapes are taken sooner.
    float coarseness = 2.5f;

    // Chooses the level and the borders for the camera's size now.
    void Refresh();
    // Gives every shape the mesh of `level`.
    void ShowLevel(int level);
    // Switches on the shapes that reach into `area`, and off the others.
    void ShowArea(engine::Rect area);

protected:
    void LateUpdate() override;

private:
    static constexpr int kSettleFrames = 6;  // a zoom that holds this long has settled
    float shownSize_ = -1;
    float lastSize_ = -1;
    int steadyFrames_ = 0;
    int shownLevel_ = -1;
    float bordersWidth_ = 0;
    engine::Rect shownArea_;
};

}  // namespace game
