/*
 * Keeps two points and, when drawn, converts both to screen positions, going through the transform
 * first if they are local, and sends them to Graphics as one line.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index > 1) {
        Log::Error("render: line {} has no point {}", GetName(), index);
        return {};
    }
    return points_[index];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index > 1) {
        Log::Error("render: line {} has no point {}", GetName(), index);
        return;
    }
    points_[index] = position;
}

void LineRenderer::SetPositions(Vector3 start, Vector3 end) {
    points_[0] = start;
    points_[1] = end;
}

// Covers the renderer's own fields that Draw reads; a new one affecting the picture belongs here
// too.
void LineRenderer::AddDrawState(StateHash& hash) const {
    hash.Add(points_).Add(width_).Add(color_).Add(useWorldSpace_);
}

void LineRenderer::Draw(Graphics& graphics, const CameraView& view) {
    if (color_.a <= 0 || width_ <= 0) {
        return;
    }
    Vector2 ends[2];
    for (int i = 0; i < 2; ++i) {
        const Vector3 world = useWorldSpace_ ? points_[i] : transform()->TransformPoint(points_[i]);
        ends[i] = view.ToScreen(world.xy());
    }
    // A width of 0.1 at scale 100 is drawn 10 wide; the transform's scale does not thicken it.
    graphics.DrawLine(ends[0], ends[1], width_ * view.scale, color_);
}

}  // namespace engine
