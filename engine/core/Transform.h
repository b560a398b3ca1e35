#pragma once

// Position, scale and rotation about z of a game object, and its place in the hierarchy: parent,
// children and their sibling order (which is also the drawing and hit-testing order of the
// interface). Every GameObject owns exactly one Transform, made with it and freed with it; a
// Transform is an Object (so a Ref<Transform> works) but not in the component list.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class Transform : public Object {
public:
    ~Transform() override;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    Transform* parent() const { return parent_; }
    // Null makes it a root of its current scene. With worldPositionStays the world position,
    // rotation and scale are kept by rewriting the local ones; otherwise the local ones are kept.
    // Parenting under itself or one of its descendants is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    // True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (and an error line) when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // "name" or "a/b/c": a path through direct children, first match at each step.
    Transform* Find(std::string_view path) const;

    // The index among the parent's children (among the scene's roots for a root).
    int GetSiblingIndex() const;
    // Takes the transform out of the order and inserts it at `index`, clamped to the valid
    // range: the siblings in between shift by one place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // In the parent's space. A RectTransform under another one derives it from its anchors.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position);
    Vector3 position() const;  // world
    void SetPosition(Vector3 position);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    void SetLocalScale(float uniform) { localScale_ = {uniform, uniform, uniform}; }
    // The product of the scales up the hierarchy (exact unless a rotated parent scales unevenly).
    Vector3 lossyScale() const;

    // Degrees about z, counter-clockwise positive.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float zDegrees) { localRotation_ = zDegrees; }
    float rotation() const;  // the sum of the rotations up the hierarchy
    void SetRotation(float zDegrees);

    // Between this transform's local space and world space.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions with scale but without translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

protected:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    // Local space to world space: a 2D affine map for x and y, and a scale and offset for z.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0,
              ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        float sz = 1, tz = 0;

        Vector3 Apply(Vector3 p) const;
        Vector3 ApplyVector(Vector3 v) const;
        Affine Inverse() const;
        Affine operator*(const Affine& inner) const;  // inner first, then this
    };
    Affine LocalToWorld() const;
    Affine LocalToParent() const;

    Vector3 storedLocalPosition() const { return localPosition_; }
    void StoreLocalPosition(Vector3 position) { localPosition_ = position; }

private:
    friend class GameObject;
    friend struct WorldImpl;

    std::vector<Transform*>& SiblingList() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one;
    float localRotation_ = 0;
};

}  // namespace engine
