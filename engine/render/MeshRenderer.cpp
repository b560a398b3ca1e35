#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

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

void MeshRenderer::SetDrawnFromPicture(bool on) {
    fromPicture_ = on;
    if (!on) {
        picture_.reset();
        pictureKey_ = {};
        pictureSteadyDraws_ = 0;
    }
}

void MeshRenderer::AddDrawState(StateHash& hash) const {
    hash.Add(mesh_.get()).Add(material_.get());
    if (material_) {
        hash.Add(material_->color()).Add(material_->mainTexture().get());
    }
}

std::optional<Rect> MeshRenderer::WorldBounds() const {
    if (!mesh_ || mesh_->vertices.empty()) {
        return std::nullopt;
    }
    const Transform* t = transform();
    const Vector2 origin = t->position().xy();
    const Vector2 ax = t->TransformVector(Vector3::right).xy();
    const Vector2 ay = t->TransformVector(Vector3::up).xy();
    Vector2 low{Mathf::Infinity, Mathf::Infinity}, high{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& v : mesh_->vertices) {
        const Vector2 at = origin + ax * v.x + ay * v.y;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

void MeshRenderer::LetGo() {
    placed_ = {};
    screenVertices_ = {};
    visibleVertices_ = {};
    visibleTriangles_ = {};
    visibleIndex_ = {};
    pictureKey_ = {};
    pictureSteadyDraws_ = 0;
    picture_.reset();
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
    const Placement placement{graphics.pictureId(), &mesh, texture, origin, ax, ay, tint};
    if (placement.picture == 0 || placement != placed_ ||
        screenVertices_.size() != mesh.vertices.size()) {
        screenVertices_.resize(mesh.vertices.size());
        low_ = {Mathf::Infinity, Mathf::Infinity};
        high_ = {-Mathf::Infinity, -Mathf::Infinity};
        opaque_ = texture ? texture->opaque() : true;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3& v = mesh.vertices[i];
            const Vector2 at = origin + ax * v.x + ay * v.y;
            low_ = {std::min(low_.x, at.x), std::min(low_.y, at.y)};
            high_ = {std::max(high_.x, at.x), std::max(high_.y, at.y)};
            const Color color = mesh.colors.empty() ? tint : tint * mesh.colors[i];
            opaque_ = opaque_ && color.a >= 1;
            screenVertices_[i] = {at, color, mesh.uv.empty() ? Vector2::zero : mesh.uv[i]};
        }
        placed_ = placement;
    }
    // Blending what is opaque changes nothing, and the software rasteriser blends a triangle by
    // drawing it aside and copying that over: dearer than drawing it in place.
    const BlendMode blend = opaque_ ? BlendMode::None : BlendMode::Alpha;
    // A mesh wholly outside what is drawn into (the target, or the strip of it clipped to) is not
    // sent to the rasteriser at all: the world map's shapes are drawn into a picture that holds
    // only a part of the world, a strip at a time.
    const Rect area = graphics.drawArea();
    if (high_.x < area.xMin() || high_.y < area.yMin() || low_.x > area.xMax() ||
        low_.y > area.yMax()) {
        return;
    }
    if (fromPicture_ && graphics.pictureId() == 0 && DrawPicture(graphics, area, blend)) {
        return;
    }
    if (low_.x >= area.xMin() && low_.y >= area.yMin() && high_.x <= area.xMax() &&
        high_.y <= area.yMax()) {
        graphics.DrawGeometry(texture, screenVertices_, mesh.triangles, blend);
        return;
    }
    // Partly outside (the whole world's borders in one mesh): only the triangles that reach into
    // what is drawn into are sent, with just the vertices they use.
    visibleIndex_.assign(screenVertices_.size(), -1);
    visibleVertices_.clear();
    visibleTriangles_.clear();
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int* corners = &mesh.triangles[t];
        const Vector2 a = screenVertices_[corners[0]].position;
        const Vector2 b = screenVertices_[corners[1]].position;
        const Vector2 c = screenVertices_[corners[2]].position;
        if (std::max({a.x, b.x, c.x}) < area.xMin() || std::max({a.y, b.y, c.y}) < area.yMin() ||
            std::min({a.x, b.x, c.x}) > area.xMax() || std::min({a.y, b.y, c.y}) > area.yMax()) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            int& index = visibleIndex_[corners[k]];
            if (index < 0) {
                index = static_cast<int>(visibleVertices_.size());
                visibleVertices_.push_back(screenVertices_[corners[k]]);
            }
            visibleTriangles_.push_back(index);
        }
    }
    if (!visibleTriangles_.empty()) {
        graphics.DrawGeometry(texture, visibleVertices_, visibleTriangles_, blend);
    }
}

bool MeshRenderer::DrawPicture(Graphics& graphics, const Rect& area, BlendMode blend) {
    Renderer* renderer = Renderer::Current();
    if (!renderer)
        return false;
    const PictureKey key{placed_.mesh, placed_.texture, placed_.origin,
                         placed_.ax,   placed_.ay,      area};
    if (!(key == pictureKey_)) {
        pictureKey_ = key;
        pictureSteadyDraws_ = 0;
        picture_.reset();
    }
    // Moving, it is drawn as it is: a picture a frame would cost more than it saves.
    if (!picture_ && ++pictureSteadyDraws_ < 2)
        return false;
    if (!picture_) {
        // What shows of it, on whole pixels of the target, so that its triangles land on the
        // very pixels they would cover drawn straight.
        const float scale = graphics.pixelsPerUnit();
        const float x0 = std::floor(std::max(low_.x, area.xMin()) * scale);
        const float y0 = std::floor(std::max(low_.y, area.yMin()) * scale);
        const float x1 = std::ceil(std::min(high_.x, area.xMax()) * scale);
        const float y1 = std::ceil(std::min(high_.y, area.yMax()) * scale);
        const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
        constexpr int kMaxPixels = 4096 * 4096;
        if (width <= 0 || height <= 0 || width * height > kMaxPixels)
            return false;
        picture_ = renderer->CreateRenderTarget(width, height, "picture of " + GetName());
        if (!picture_)
            return false;
        // White vertices (their own colours kept): the material's colour is the copy's tint.
        visibleVertices_.resize(screenVertices_.size());
        for (std::size_t i = 0; i < screenVertices_.size(); ++i) {
            const Vertex& v = screenVertices_[i];
            const Color own = mesh_->colors.empty() ? Color::white : mesh_->colors[i];
            visibleVertices_[i] = {
                {v.position.x * scale - x0, v.position.y * scale - y0}, own, v.uv};
        }
        graphics.PushTarget(*picture_);
        graphics.DrawGeometry(placed_.texture, visibleVertices_, mesh_->triangles, BlendMode::None);
        graphics.PopTarget();
        pictureRect_ = {x0 / scale, y0 / scale, static_cast<float>(width) / scale,
                        static_cast<float>(height) / scale};
    }
    graphics.DrawTexture(*picture_, pictureRect_, placed_.tint,
                         blend == BlendMode::None ? BlendMode::Alpha : blend);
    return true;
}

}  // namespace engine
