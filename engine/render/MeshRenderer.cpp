#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0) {
        return "its triangle list is not a multiple of three";
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        return "it has not one uv per vertex";
    }
    if (!colors.empty() && colors.size() != vertices.size()) {
        return "it has not one colour per vertex";
    }
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int i) { return i < 0 || i >= count; })) {
        return "a triangle names a vertex it does not have";
    }
    return {};
}

Rect Mesh::bounds() const {
    if (vertices.empty()) {
        return {};
    }
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vector3& v : vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    if (mesh) {
        if (std::string problem = mesh->Problem(); !problem.empty()) {
            Log::Error("render: mesh {} on {} refused: {}", mesh->name, GetName(), problem);
            mesh = nullptr;
        }
    }
    mesh_ = std::move(mesh);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const MaterialPtr& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = Material::InstanceOf(material_ ? *material_ : Material("Default-Material"));
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

void MeshRenderer::AddDrawState(StateHash& hash) const {
    hash.Add(mesh_.get()).Add(material_.get());
    if (material_) {
        hash.Add(material_->color()).Add(material_->mainTexture().get());
    }
}

void MeshRenderer::Draw(Graphics& graphics, const CameraView& view) {
    if (!mesh_ || mesh_->triangles.empty()) {
        return;
    }
    const Color tint = material_ ? material_->color() : Color::white;
    if (tint.a <= 0) {
        return;
    }
    const Texture* texture = material_ ? material_->mainTexture().get() : nullptr;
    const Transform* t = transform();
    const Vector2 origin = view.ToScreen(t->position().xy());
    const Vector2 ax = t->TransformVector(Vector3::right).xy() * view.scale;
    const Vector2 ay = t->TransformVector(Vector3::up).xy() * view.scale;

    const Mesh& mesh = *mesh_;
    screenVertices_.resize(mesh.vertices.size());
    Vector2 low{Mathf::Infinity, Mathf::Infinity}, high{-Mathf::Infinity, -Mathf::Infinity};
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        const Vector2 at = origin + ax * v.x + ay * v.y;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        screenVertices_[i] = {at, mesh.colors.empty() ? tint : tint * mesh.colors[i],
                              mesh.uv.empty() ? Vector2::zero : mesh.uv[i]};
    }
    // A mesh wholly outside what is drawn into is not sent to the rasteriser at all: the world
    // map's shapes are drawn into a picture that holds only a part of the world.
    const float width = static_cast<float>(graphics.width());
    const float height = static_cast<float>(graphics.height());
    if (high.x < 0 || high.y < 0 || low.x > width || low.y > height) {
        return;
    }
    if (low.x >= 0 && low.y >= 0 && high.x <= width && high.y <= height) {
        graphics.DrawGeometry(texture, screenVertices_, mesh.triangles);
        return;
    }
    // Partly outside (the whole world's borders in one mesh): only the triangles that reach into
    // the target are rasterised.
    visibleTriangles_.clear();
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector2 a = screenVertices_[mesh.triangles[t]].position;
        const Vector2 b = screenVertices_[mesh.triangles[t + 1]].position;
        const Vector2 c = screenVertices_[mesh.triangles[t + 2]].position;
        if (std::max({a.x, b.x, c.x}) < 0 || std::max({a.y, b.y, c.y}) < 0 ||
            std::min({a.x, b.x, c.x}) > width || std::min({a.y, b.y, c.y}) > height) {
            continue;
        }
        visibleTriangles_.insert(visibleTriangles_.end(), mesh.triangles.begin() + t,
                                 mesh.triangles.begin() + t + 3);
    }
    if (!visibleTriangles_.empty()) {
        graphics.DrawGeometry(texture, screenVertices_, visibleTriangles_);
    }
}

}  // namespace engine
