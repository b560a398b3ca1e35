/*
 * Computes world placement from local values and maintains the parent and sibling links. Only
 * local position, z rotation and scale are stored; world values are worked out on each call by
 * walking up the parents, so a change to an ancestor shows at once and there is no cache to
 * refresh. Points and vectors go through Affine maps, composed up the hierarchy and inverted for
 * the way back. Each transform sits in one ordered list, its parent's children or its scene's
 * roots, and SiblingList picks which from parent_, so list edits and changes of parent_ must
 * happen in the right order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {

// Gives 0 for a zero divisor, so that a flattened axis does not put infinities or NaN into scales
// and offsets.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

Vector3 Transform::Affine::Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
}

Vector3 Transform::Affine::ApplyVector(Vector3 v) const {
    return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z};
}

Transform::Affine Transform::Affine::Inverse() const {
    // A zero scale has no inverse; everything then maps to the origin rather than to infinity.
    const float det = a * d - b * c;
    if (det == 0) {
        return {0, 0, 0, 0, 0, 0, 0, 0};
    }
    Affine inverse{d / det, -b / det, -c / det, a / det, 0, 0, SafeDivide(1, sz), 0};
    inverse.tx = -(inverse.a * tx + inverse.c * ty);
    inverse.ty = -(inverse.b * tx + inverse.d * ty);
    inverse.tz = -tz * inverse.sz;
    return inverse;
}

// The inner offset passes through this map before this map's own offset is added: an outer scale
// of 2 with offset 5 around an inner offset of 3 gives 2 * 3 + 5 = 11.
Transform::Affine Transform::Affine::operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty,
            sz * inner.sz,
            sz * inner.tz + tz};
}

Transform::~Transform() = default;

const std::string& Transform::GetName() const {
    return gameObject_->GetName();
}

void Transform::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}

// The result depends on the current parent_, so a caller changing the parent must remove itself
// from the old list first and fetch the list again afterwards.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : gameObject_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf is true for the transform itself, so this also refuses parenting to itself. A
    // cycle would make every walk up the parents endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: {} cannot go under its own descendant {}", GetName(),
                   parent->GetName());
        return;
    }
    if (parent && parent->IsDestroyed()) {
        Log::Warn("SetParent: {} stays where it is: {} is being destroyed", GetName(),
                  parent->GetName());
        return;
    }
    // Read before the links change, since all three are computed through the old parent.
    const Vector3 worldPosition = position();
    const float worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::erase(SiblingList(), this);
    parent_ = parent;
    SiblingList().push_back(this);
    WorldImpl* world = WorldImpl::Current();
    if (parent && parent->gameObject_->scene_ != gameObject_->scene_) {
        world->MoveToScene(gameObject_, parent->gameObject_->scene_);
    }

    if (worldPositionStays) {
        // Dividing by the new parent's scale keeps the world scale: a world scale of 3 under a
        // parent scale of 2 is stored as 1.5. On an axis where the parent's scale is 0 the local
        // scale becomes 0.
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Runs whether or not the world position is kept, and only once the new parent and scene are
    // in place.
    world->RefreshActive(gameObject_);
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->parent_) {
        at = at->parent_;
    }
    return const_cast<Transform*>(at);
}

// A null ancestor gives false, because the walk stops at null before comparing.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild: {} has {} children, no child {}", GetName(), childCount(), index);
        return nullptr;
    }
    return children_[index];
}

// For "a/b" the first pass looks for "a" and leaves "b", the second looks for "b" and leaves
// nothing. There is no going back: if the first "a" has no "b", the result is null even when a
// later "a" has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // The last name needs its own case: npos + 1 wraps to 0, so the substr would return the
        // same path again and the loop would not shorten it.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto& children = at->children_;
        const auto found = std::find_if(children.begin(), children.end(), [name](Transform* child) {
            return child->GetName() == name;
        });
        at = found == children.end() ? nullptr : *found;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts places after removal, so it is the final index: in A, B, C, D, moving A to 2
// gives B, C, A, D.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    const int at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(INT_MAX);
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition()) : localPosition();
}

// If the parent's x or y scale is 0 its inverse maps everything to the origin, so the local
// position becomes zero.
void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* at = parent_; at; at = at->parent_) {
        scale = Vector3::Scale(scale, at->localScale_);
    }
    return scale;
}

// The sum is not wrapped into one turn: 270 under 180 reads as 450.
float Transform::rotation() const {
    float sum = 0;
    for (const Transform* at = this; at; at = at->parent_) {
        sum += at->localRotation_;
    }
    return sum;
}

void Transform::SetRotation(float zDegrees) {
    localRotation_ = zDegrees - (parent_ ? parent_->rotation() : 0);
}

// Scales first, then rotates, then moves. With a rotation of 90 degrees and a scale of (2, 1), the
// local point (1, 0) lands at (0, 2) plus the position. The position comes from the virtual
// localPosition(), so a subclass that derives it is respected.
Transform::Affine Transform::LocalToParent() const {
    const float radians = localRotation_ * Mathf::Deg2Rad;
    const float cos = std::cos(radians), sin = std::sin(radians);
    const Vector3 p = localPosition();
    return {cos * localScale_.x,
            sin * localScale_.x,
            -sin * localScale_.y,
            cos * localScale_.y,
            p.x,
            p.y,
            localScale_.z,
            p.z};
}

// Multiplies one map per ancestor on every call, so the cost grows with depth; to convert many
// points, take the map once.
Transform::Affine Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return LocalToWorld().Apply(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return LocalToWorld().Inverse().Apply(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return LocalToWorld().ApplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return LocalToWorld().Inverse().ApplyVector(vector);
}

}  // namespace engine
