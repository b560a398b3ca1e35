#pragma once

// Draws a Mesh at its transform with a Material: the material's colour (times each vertex colour)
// tints it and its texture, if any, is mapped by the mesh's uvs.
//
// Materials follow the usual engines' rule: sharedMaterial is the material as assigned (an asset
// many renderers may share); material() gives this renderer its own copy on first access, named
// "<name> (Instance)", and uses it from then on, so changing it changes only this renderer.
// SetMaterial() makes the given material this renderer's own as it is (no copy).

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    const MeshPtr& mesh() const { return mesh_; }
    // A mesh with bad indices is refused with an error line (the renderer then draws nothing).
    void SetMesh(MeshPtr mesh);

    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr material);

    // Drawn on the screen from a picture of itself, made where it lands once it holds still for
    // a frame, with the material's colour applied to that picture as a tint: for a large mesh
    // that stays put while its colour changes (a pulse), one copy a frame instead of every
    // triangle. Off by default; inside a WorldCache's picture it is drawn as usual.
    void SetDrawnFromPicture(bool on);
    bool drawnFromPicture() const { return fromPicture_; }

    void Draw(Graphics& graphics, const CameraView& view) override;
    std::optional<Rect> WorldBounds() const override;

protected:
    // The mesh by identity: a WorldCache holding this renderer needs MarkDirty after an in-place
    // change of the mesh's data.
    void AddDrawState(StateHash& hash) const override;
    // The map's shapes far from the view are switched off: their vertices on the target would
    // add up to megabytes kept for nothing.
    void LetGo() override;

private:
    MeshPtr mesh_;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    // Where the mesh's vertices landed on the target last time, and what that was worked out
    // from: within one picture (Graphics::pictureId) an unchanged renderer reuses them.
    struct Placement {
        std::uint64_t picture = 0;
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        Vector2 origin, ax, ay;
        Color tint;
        bool operator==(const Placement&) const = default;
    };
    Placement placed_;
    // Draws the placed vertices through the picture; false when it cannot (nothing drawn).
    bool DrawPicture(Graphics& graphics, const Rect& area, BlendMode blend);
    bool fromPicture_ = false;
    struct PictureKey {
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        Vector2 origin, ax, ay;
        Rect area;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey pictureKey_;
    int pictureSteadyDraws_ = 0;
    std::shared_ptr<Texture> picture_;
    Rect pictureRect_;                     // where the picture lands, in the target's units
    Vector2 low_, high_;                   // the bounds of screenVertices_
    bool opaque_ = false;                  // every vertex opaque, and the texture if any
    std::vector<Vertex> screenVertices_;   // reused every frame
    std::vector<Vertex> visibleVertices_;  // of a mesh partly outside the target: what it reaches
    std::vector<int> visibleTriangles_;    // with its triangles, numbered into visibleVertices_
    std::vector<int> visibleIndex_;        // a vertex's place in visibleVertices_, or -1
};

}  // namespace engine
