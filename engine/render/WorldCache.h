#pragma once

// Draws the world renderers below it into a picture once and shows that picture instead, for parts
// of the world that rarely change (the world map: software triangles are far too slow to draw
// thousands of them every frame). The picture covers the view and a margin around it at the
// screen's resolution; it is drawn again when something below changes (a renderer's fingerprint:
// enabling, moving, recolouring, another material, mesh or sprite), when the camera's zoom holds
// still at a new value for a few frames (while it changes, the picture is shown stretched, up to a limit), or when
// the view leaves the covered area. Changing a mesh's data in place is not seen: call MarkDirty.
//
// The picture is blended as straight alpha, so keep what it holds opaque (translucent pixels
// would come out darker). Caches do not nest.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class WorldCache : public WorldRenderer {
public:
    WorldCache() : WorldRenderer(true) {}

    void MarkDirty() { dirty_ = true; }

    void Draw(Graphics& graphics, const CameraView& view) override;

protected:
    void AddDrawState(StateHash&) const override {}

private:
    std::uint64_t SubtreeFingerprint() const;
    // Draws the picture of `shown` with its margin, its middle moved by `lead` (world units).
    void Redraw(Graphics& graphics, const CameraView& view, Rect shown, Vector2 lead);

    TexturePtr picture_;
    Rect covered_;     // the world area the picture holds
    float scale_ = 0;      // the view's points per world unit when it was drawn
    float lastScale_ = 0;  // the view's scale in the last frame
    int steadyFrames_ = 0;  // frames the view's scale has not changed
    Vector2 lastCentre_;    // of the view in the last frame
    std::uint64_t fingerprint_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
