#pragma once

// A straight line between two points, of a width in world units and one colour. The points are in
// world space, or in the transform's local space when useWorldSpace is off.

#include "engine/core/Math.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    Vector3 GetPosition(int index) const;  // 0 or 1
    void SetPosition(int index, Vector3 position);
    void SetPositions(Vector3 start, Vector3 end);
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    void Draw(Graphics& graphics, const CameraView& view) override;

protected:
    void AddDrawState(StateHash& hash) const override;

private:
    Vector3 points_[2];
    float width_ = 0.1f;
    Color color_ = Color::white;
    bool useWorldSpace_ = true;
};

}  // namespace engine
