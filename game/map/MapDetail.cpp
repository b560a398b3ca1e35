#include "game/map/MapDetail.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace game {

const engine::MeshPtr& MapDetail::Shape::Level(int level, MapScale scale) {
    made.resize(sources.size());
    if (!made[level])
        made[level] = FillMesh(*sources[level], uvBounds, scale, origin);
    return made[level];
}

void MapDetail::ShowLevel(int level) {
    for (Shape& shape : shapes) {
        if (shape.renderer && level < static_cast<int>(shape.sources.size())) {
            shape.renderer->SetMesh(shape.Level(level, scale));
        }
    }
}

void MapDetail::ShowArea(engine::Rect area) {
    shownArea_ = area;
    for (Shape& shape : shapes) {
        if (shape.renderer)
            shape.renderer->SetEnabled(area.Overlaps(shape.area));
    }
}

void MapDetail::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    // During a pinch the cached picture is shown stretched: the detail follows once the zoom has
    // held still a moment, so that the picture is drawn again once, not every frame.
    const float size = camera->orthographicSize();
    steadyFrames_ = size == lastSize_ ? steadyFrames_ + 1 : 0;
    lastSize_ = size;
    if (size != shownSize_ && (shownSize_ < 0 || steadyFrames_ >= kSettleFrames))
        Refresh();
    // Three views wide and high around the camera, moved on once the view nears its edge: more
    // than the cached picture ever holds, changed less often than that picture is drawn again.
    const engine::Rect view = camera->worldRect();
    const engine::Rect inner = engine::Rect::MinMaxRect(
        shownArea_.x + view.width / 2, shownArea_.y + view.height / 2,
        shownArea_.xMax() - view.width / 2, shownArea_.yMax() - view.height / 2);
    if (!inner.Contains(view.min()) || !inner.Contains(view.max())) {
        const engine::Vector2 centre = view.center();
        ShowArea(
            engine::Rect::MinMaxRect(centre.x - view.width * 1.5f, centre.y - view.height * 1.5f,
                                     centre.x + view.width * 1.5f, centre.y + view.height * 1.5f));
    }
}

void MapDetail::Refresh() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !map)
        return;
    shownSize_ = camera->orthographicSize();
    const float worldPerPixel = 2 * shownSize_ / camera->screenSize().y;
    const int level = map->LodFor(worldPerPixel * scale.unitsPerDegree * coarseness);
    if (level != shownLevel_)
        ShowLevel(level);
    // A new band only when the width is off by a quarter: rebuilding it costs a redraw anyway.
    const float width = worldPerPixel * borderPixels;
    if (!borders.empty() && level < static_cast<int>(outlines.size()) &&
        (level != shownLevel_ || std::abs(width - bordersWidth_) > bordersWidth_ / 4)) {
        // The old band goes before the new one is made, not after: the two together would be
        // the map's largest block of memory at a zoom.
        for (const engine::Ref<engine::MeshRenderer>& border : borders) {
            if (border)
                border->SetMesh(nullptr);
        }
        std::vector<engine::MeshPtr> tiles =
            OutlineMeshes(outlines[level].meshes, width, scale, borderGrid);
        for (std::size_t i = 0; i < borders.size() && i < tiles.size(); ++i) {
            if (borders[i])
                borders[i]->SetMesh(tiles[i]->triangles.empty() ? nullptr : std::move(tiles[i]));
        }
        bordersWidth_ = width;
    }
    shownLevel_ = level;
}

}  // namespace game
